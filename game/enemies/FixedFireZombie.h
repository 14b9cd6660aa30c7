#pragma once
#include "platform/core/Core.h"

namespace vx {

class CharacterController;

// What the shotgun and sniper zombies share: their firing routine ("CheckAnimation", each
// class's own) runs from the scene's start, and every frame they test for ground below.
class FixedFireZombie : public Component {
  public:
    float GravityMult = 1;
    float Slip = 10;
    float fallvelocity = 0;
    Vector3 moveDirection;
    Ref<GameObject> Myself;
    Ref<CharacterController> characterController;
    float DistanceToGround = 0.1f;
    bool isGrounded = false;

    // How far below the collider's centre the ray looks beyond DistanceToGround.
    static constexpr float kGroundSlack = 0.1f;

    void Start() override;
    void Update() override;
    // False without an enabled collider; the controller's ground contact; else a ray down from
    // the collider's centre.
    bool GroundChecking();
};

}  // namespace vx
