#pragma once
#include "platform/core/Core.h"

namespace vx {

// The machine gunner: stands its ground and fires 13-shot volleys from the alert on.
class EnemyMachineGun : public Component {
  public:
    Ref<GameObject> Myself;
    Ref<Transform> target1;
    int speed = 0;
    float distance = 0;
    bool isAlert = false;
    bool isRunning = false;
    bool isReached = false;
    float yRot = 0;
    float shootStartTime = 0;

    static constexpr int kVolleyShots = 13;
    static constexpr float kShotSpacing = 0.2f;
    static constexpr float kReloadTime = 4.0f;
    static constexpr const char* kFireSound = "enemyFire2";

    void Start() override;
    void Update() override;

    void HurtAndShootAgain();
    Routine StartShooting();
};

}  // namespace vx
