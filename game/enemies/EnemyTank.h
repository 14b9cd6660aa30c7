#pragma once
#include "platform/core/Core.h"

namespace vx {

// The tank: on the area's alert it fires three shells a cycle at random spacing; each shell
// shakes the camera and hurts the player half a second later.
class EnemyTank : public Component {
  public:
    bool isAlert = false;
    bool isActive = false;
    static inline Ref<EnemyTank> instance;
    int randomShootTime = 0;
    bool isHitByTankBullet = false;

    static constexpr float kShellHurt = 8;
    static constexpr float kShakeDelay = 0.5f;
    static constexpr int kShootTimeMin = 4;
    static constexpr int kShootTimeMaxExclusive = 8;
    // Its firing routine, which the tank's hit zone stops when the tank is blown away.
    static constexpr const char* kFiringRoutine = "CheckAnimations";

    void Awake() override;
    void Start() override;
    void Update() override;
    Routine CheckAnimations();
    void ShakeScreen();

  private:
    void Fire(bool doubleHit);
    void DrawShootTime();
};

}  // namespace vx
