#pragma once
#include <memory>
#include <optional>

#include "game/weapons/QX_BulletHiter.h"
#include "platform/render/Material.h"

namespace vx {

class ScreenTexture;

// The enemy helicopter (tag "HelicopterAi"): shots and grenades take the active gun's damage off
// its scene-set health and bar; at 0 it drops out of the sky.
//
// Its behaviour class, HelicopterAi, is reached by name: the component of that type on the zone's
// object or on RootObject, and its reflected bool field "isActive".
class Hit_Helicopter : public QX_BulletHiter {
  public:
    Ref<ScreenTexture> healthBar;
    Ref<GameObject> blastParticle;
    int objectHealth = 0;
    float radius = 1000;
    float power = 1000;
    std::shared_ptr<Material> objectBlastMaterial;
    int healthDecreaseFactor = 0;
    float healthBarDecreaseValue = 0;
    float healthBarDecreaseValueWidth = 0;

    static constexpr float kPowerDelay = 0.1f;
    static constexpr float kBarStepDelay = 0.5f;
    static constexpr float kBlastMass = 10;
    static constexpr float kFallForce = 5000;
    static constexpr float kRollDegrees = 20;
    static constexpr float kRollRate = 10;
    static inline const std::string kBehaviourType = "HelicopterAi";

    // The helicopter row of the gun power table; nothing for indices outside 0..8.
    static std::optional<GunPower> Power(int gun);

    void Start() override;
    void OnHit(const RaycastHit& hit, QX_Bullet* bullet) override;
    void DamageHeli(int value);
    void Blast();
    void CheckGunPower();
    void CheckBarStep();

    // The behaviour's isActive flag; false without a behaviour.
    bool HelicopterActive() const;

  private:
    Component* Behaviour() const;
};

}  // namespace vx
