#pragma once
#include <memory>
#include <optional>

#include "game/weapons/QX_BulletHiter.h"
#include "platform/render/Material.h"

namespace vx {

class EnemyTank;
class ScreenTexture;

// A tank (tag "TankAi"): shots and grenades take the active gun's damage off its scene-set health
// and bar; at 0, while its behaviour is active, it stops firing and is blown away.
//
// The tank's muzzle is reached by name: the first component of type EnemyShoot among the tank's
// children.
class Hit_Tank : public QX_BulletHiter {
  public:
    Ref<ScreenTexture> healthBar;
    Ref<GameObject> blastParticle;
    int objectHealth = 0;
    float radius = 1000;
    float power = 1000;
    std::shared_ptr<Material> objectBlastMaterial;
    std::shared_ptr<Material> objectBlastMaterialGun;
    Ref<GameObject> gunMaterial;
    int healthDecreaseFactor = 0;
    float healthBarDecreaseValue = 0;
    float healthBarDecreaseValueWidth = 0;

    static constexpr float kPowerDelay = 0.1f;
    static constexpr float kBarStepDelay = 0.5f;
    static constexpr float kBlastMass = 10;
    static inline const std::string kMuzzleType = "EnemyShoot";
    static inline const std::string kFiringRoutine = "CheckAnimations";

    // The tank row of the gun power table; nothing for indices outside 0..8.
    static std::optional<GunPower> Power(int gun);

    void Start() override;
    void OnHit(const RaycastHit& hit, QX_Bullet* bullet) override;
    void DamageTank(int value);
    void Blast();
    void CheckGunPower();
    void CheckBarStep();

    // The tank's behaviour: on the zone's object, else on RootObject.
    EnemyTank* Tank() const;

  private:
    bool TankActive() const;
    Component* Muzzle() const;
};

}  // namespace vx
