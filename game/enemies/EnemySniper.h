#pragma once
#include "platform/core/Core.h"

namespace vx {

class CharacterController;

// Sniper zombie: fires from the scene's start, one shot per long reload-and-idle pause, hurting
// by the level's value.
class EnemySniper : public Component {
  public:
    float GravityMult = 1;
    float Slip = 10;
    float fallvelocity = 0;
    Vector3 moveDirection;
    Ref<GameObject> Myself;
    Ref<CharacterController> characterController;
    float DistanceToGround = 0.1f;
    bool isGrounded = false;

    void Start() override;
    void Update() override;
    bool GroundChecking();
    Routine CheckAnimation();
};

}  // namespace vx
