#pragma once
#include "game/weapons/QX_BulletHiter.h"

namespace vx {

// A zombie's body: each hit makes it flinch and takes the active gun's damage off its record,
// shortening its health bar by one of the gun's bar steps.
class Hit_Body : public QX_BulletHiter {
  public:
    int healthDecreaseFactor = 0;
    float healthBarDecreaseValue = 0;
    float healthBarDecreaseValueWidth = 0;

    static constexpr float kPowerDelay = 0.3f;
    static constexpr float kBarStepDelay = 0.5f;

    // The body row of the gun power table; indices outside 0..8 hit as hard as the heaviest.
    static GunPower Power(int gun);

    void Start() override;
    void OnHit(const RaycastHit& hit, QX_Bullet* bullet) override;
    void CheckGunPower();
    void CheckBarStep();
};

}  // namespace vx
