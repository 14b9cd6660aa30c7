#pragma once
#include <string>
#include <vector>

#include "game/enemies/FixedFireZombie.h"

namespace vx {

// Shotgun zombie: fires from the scene's start at a fixed 5 per shot, optionally walking to a
// point meanwhile.
class EnemyShotGun : public FixedFireZombie {
  public:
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

    // Its hurt amount does not follow the level's value.
    static constexpr float kShotHurt = 5;

    void Update() override;
    Routine CheckAnimation();

  private:
    // One shot of the volley: fire, hurt the player, back to the aiming pose.
    void Shot();
};

}  // namespace vx
