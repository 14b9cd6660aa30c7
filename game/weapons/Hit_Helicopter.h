#pragma once
#include <memory>
#include <optional>

#include "game/weapons/VehicleHitZone.h"
#include "platform/render/Material.h"

namespace vx {

class HelicopterAi;

// The enemy helicopter (tag "HelicopterAi"): shots and grenades take the active gun's damage off
// its scene-set health and bar; at 0 it drops out of the sky.
class Hit_Helicopter : public VehicleHitZone {
  public:
    Ref<GameObject> blastParticle;
    float radius = 1000;
    float power = 1000;
    std::shared_ptr<Material> objectBlastMaterial;

    static constexpr float kBlastMass = 10;
    static constexpr float kFallForce = 5000;
    static constexpr float kRollDegrees = 20;
    static constexpr float kRollRate = 10;

    // The helicopter row of the gun power table; nothing for indices outside 0..8.
    static std::optional<GunPower> Power(int gun);

    void OnHit(const RaycastHit& hit, QX_Bullet* bullet) override;
    void DamageHeli(int value);
    void Blast();

    // The behaviour's isActive flag; false without a behaviour.
    bool HelicopterActive() const;

  protected:
    std::optional<GunPower> PowerFor(int gun) const override { return Power(gun); }

  private:
    HelicopterAi* Behaviour() const;
};

}  // namespace vx
