#pragma once
#include <optional>

#include "game/weapons/QX_BulletHiter.h"

namespace vx {

class ScreenTexture;

// Base of the vehicles' hit zones (the enemy helicopter, tanks): a scene-set health and screen
// bar, both taken down by the active gun's row of the vehicle's power table.
class VehicleHitZone : public QX_BulletHiter {
  public:
    Ref<ScreenTexture> healthBar;
    int objectHealth = 0;
    int healthDecreaseFactor = 0;
    float healthBarDecreaseValue = 0;
    float healthBarDecreaseValueWidth = 0;

    static constexpr float kPowerDelay = 0.1f;
    static constexpr float kBarStepDelay = 0.5f;

    void Start() override;
    void CheckGunPower();
    void CheckBarStep();

  protected:
    // The vehicle's row for a gun; nothing keeps the scene's values.
    virtual std::optional<GunPower> PowerFor(int gun) const = 0;
    // `hits` hits' worth off the health and the bar, then the countdown rule: true to blast.
    bool TakeDamage(int hits);
    // The vehicle's behaviour: on the zone's object, else on RootObject.
    template <class Behaviour>
    Behaviour* BehaviourOf() const {
        if (auto* b = GetComponent<Behaviour>()) return b;
        return RootObject ? RootObject->GetComponent<Behaviour>() : nullptr;
    }
};

}  // namespace vx
