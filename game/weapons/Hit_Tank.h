#pragma once
#include <memory>
#include <optional>

#include "game/weapons/VehicleHitZone.h"
#include "platform/render/Material.h"

namespace vx {

class EnemyShoot;
class EnemyTank;

// A tank (tag "TankAi"): shots and grenades take the active gun's damage off its scene-set health
// and bar; at 0, while its behaviour is active, it stops firing and is blown away.
class Hit_Tank : public VehicleHitZone {
  public:
    Ref<GameObject> blastParticle;
    float radius = 1000;
    float power = 1000;
    std::shared_ptr<Material> objectBlastMaterial;
    std::shared_ptr<Material> objectBlastMaterialGun;
    Ref<GameObject> gunMaterial;

    static constexpr float kBlastMass = 10;

    // The tank row of the gun power table; nothing for indices outside 0..8.
    static std::optional<GunPower> Power(int gun);

    void OnHit(const RaycastHit& hit, QX_Bullet* bullet) override;
    void DamageTank(int value);
    void Blast();

    // The tank's behaviour: on the zone's object, else on RootObject.
    EnemyTank* Tank() const;

  protected:
    std::optional<GunPower> PowerFor(int gun) const override { return Power(gun); }

  private:
    bool TankActive() const;
    // The first muzzle below the tank, inactive parts included.
    EnemyShoot* Muzzle() const;
};

}  // namespace vx
