#pragma once
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace vx {

class CharacterController;

// Shotgun zombie: fires from the scene's start at a fixed 5 per shot, optionally walking to a
// point meanwhile.
class EnemyShotGun : public Component {
  public:
    float GravityMult = 1;
    float Slip = 10;
    float fallvelocity = 0;
    Vector3 moveDirection;
    Ref<GameObject> Myself;
    Ref<CharacterController> characterController;
    bool isRunning = false;
    bool isRunRandomly = false;
    Ref<Transform> target;
    int speed = 0;
    float distance = 0;
    int time = 0;
    std::string currentTargetPos;
    std::vector<Ref<Transform>> wayPointList;
    Ref<Transform> targetWayPoint;
    float rotationSpeed = 10;
    int currentWayPoint = 0;
    float DistanceToGround = 0.1f;
    bool isGrounded = false;

    // Its hurt amount does not follow the level's value.
    static constexpr float kShotHurt = 5;

    void Start() override;
    void Update() override;
    bool GroundChecking();
    Routine CheckAnimation();

    // The ground test both fixed-fire zombies use: false without an enabled collider; the
    // controller's ground contact; else a ray down from the collider's centre within `reach`.
    static bool GroundBelow(GameObject& zombie, CharacterController* controller, float reach);
    // How far below the collider's centre the ray looks beyond DistanceToGround.
    static constexpr float kGroundSlack = 0.1f;
};

}  // namespace vx
