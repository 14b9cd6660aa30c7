#pragma once
#include "platform/core/Core.h"

namespace vx {

// The runner that ducks: runs to cover on the alert, fires once it faces its stance, and ducks
// for 8 s in the middle of each volley.
class EnemyHideShoot : public Component {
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

    static constexpr float kHideTime = 8.0f;

    void Start() override;
    void Update() override;

    void HurtAndShootAgain();
    Routine StartShooting();

  private:
    void Arrive(float dt);
};

}  // namespace vx
