#pragma once
#include "platform/core/Core.h"

namespace vx {

// What the runner (Enemy) and the runner that ducks (EnemyHideShoot) share: on the level's alert
// it runs to its cover point, takes its stance there and turns to its stance yaw; a hit restarts
// its volley ("StartShooting", each class's own) after a shorter opening wait.
class RunnerBase : public Component {
  public:
    Ref<GameObject> Myself;
    Ref<Transform> target;
    int speed = 0;
    float distance = 0;
    bool isAlert = false;
    bool isRunning = false;
    bool isReached = false;
    float yRot = 0;
    float yRot2 = 0;
    float shootStartTime = 0;

    void Start() override;
    void Update() override;

    void HurtAndShootAgain();

  protected:
    // Asked every frame at the cover point while running: true starts the volley.
    virtual bool ReadyToFire() = 0;

  private:
    void Arrive(float dt);
};

}  // namespace vx
