/*
 * OnHit and DamageTank both lower the health through TakeDamage and call Blast when it returns
 * true and the tank's behaviour is active. Blast silences the tank before touching its looks and
 * its body: it clears isActive, stops the firing routine and disables the muzzle. It ends by
 * deactivating the whole object. Power holds the table that PowerFor offers to the base class.
 */
#include "game/weapons/Hit_Tank.h"

#include "game/enemies/EnemyShoot.h"
#include "game/enemies/EnemyTank.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenTexture.h"

namespace vx {

// Damage times bar steps is about 500 in each row: 15 x 33.33 = 499.95, 20 x 25 and 25 x 20.
std::optional<QX_BulletHiter::GunPower> Hit_Tank::Power(int gun) {
    switch (gun) {
        case 0:
            return GunPower{15, 33.33f};
        case 1:
        case 2:
        case 3:
        case 4:
            return GunPower{20, 25};
        case 5:
        case 6:
        case 7:
        case 8:
            return GunPower{25, 20};
        default:
            return std::nullopt;
    }
}

EnemyTank* Hit_Tank::Tank() const {
    return BehaviourOf<EnemyTank>();
}

bool Hit_Tank::TankActive() const {
    EnemyTank* tank = Tank();
    return tank && tank->isActive;
}

EnemyShoot* Hit_Tank::Muzzle() const {
    // Without a behaviour the search starts from the zone's own object.
    const GameObject* host = Tank() ? Tank()->gameObject() : gameObject();
    // Children are searched in order, each with all that lies below it, and the first muzzle found
    // wins.
    for (const GameObject* child : host->children())
        if (auto* muzzle = child->GetComponentInChildren<EnemyShoot>(true)) return muzzle;
    return nullptr;
}

void Hit_Tank::OnHit(const RaycastHit& hit, QX_Bullet* bullet) {
    AddAudio(hit.point);
    QX_BulletHiter::OnHit(hit, bullet);
    // TakeDamage stands first so that the damage counts even when the tank is not active; swapping
    // the two would skip it.
    if (TakeDamage(1) && TankActive()) Blast();
}

void Hit_Tank::DamageTank(int value) {
    if (TakeDamage(value) && TankActive()) Blast();
}

void Hit_Tank::Blast() {
    ClearBar(healthBar.get());
    if (EnemyTank* tank = Tank()) {
        // With the flag down, TankActive is false and further damage cannot start a second blast
        // while it stays so.
        tank->isActive = false;
        // The firing routine is stopped by name, so ending it does not depend on the component
        // being disabled below.
        tank->StopCoroutine(EnemyTank::kFiringRoutine);
        if (EnemyShoot* muzzle = Muzzle()) muzzle->SetEnabled(false);
        tank->SetEnabled(false);
    }
    if (blastParticle) blastParticle->SetActive(true);
    auto* body = GetComponent<Rigidbody>();
    if (body) body->mass = kBlastMass;
    // Only the first child with a renderer in its branch gets this material, inactive parts
    // included; the gun is handled separately below.
    if (objectBlastMaterial)
        for (const GameObject* child : gameObject()->children())
            if (auto* r = child->GetComponentInChildren<Renderer>(true)) {
                r->SetMaterial(objectBlastMaterial);
                break;
            }
    if (objectBlastMaterialGun && gunMaterial)
        if (auto* r = gunMaterial->GetComponent<Renderer>()) r->SetMaterial(objectBlastMaterialGun);
    if (body) {
        body->useGravity = true;
        body->interpolation = RigidbodyInterpolation::Interpolate;
        // The power field serves as a plain upward force here: its default of 1000 on a mass of 10
        // is a force over mass of 100.
        body->AddForce(Vector3::up() * power);
    }
    // This comes last because the steps above still work on the object's components and children.
    gameObject()->SetActive(false);
}

VX_REFLECT(Hit_Tank) {
    t.Base<QX_BulletHiter>();
    t.Field("healthBar", &Hit_Tank::healthBar);
    t.Field("blastParticle", &Hit_Tank::blastParticle);
    t.Field("objectHealth", &Hit_Tank::objectHealth);
    t.Field("radius", &Hit_Tank::radius);
    t.Field("power", &Hit_Tank::power);
    t.Field("objectBlastMaterial", &Hit_Tank::objectBlastMaterial);
    t.Field("objectBlastMaterialGun", &Hit_Tank::objectBlastMaterialGun);
    t.Field("gunMaterial", &Hit_Tank::gunMaterial);
    t.Field("healthDecreaseFactor", &Hit_Tank::healthDecreaseFactor);
    t.Field("healthBarDecreaseValue", &Hit_Tank::healthBarDecreaseValue);
    t.Field("healthBarDecreaseValueWidth", &Hit_Tank::healthBarDecreaseValueWidth);
    t.Method("DamageTank", &Hit_Tank::DamageTank);
    t.Method("Blast", &Hit_Tank::Blast);
    t.Method("CheckGunPower", &Hit_Tank::CheckGunPower);
    t.Method("CheckBarStep", &Hit_Tank::CheckBarStep);
}

}  // namespace vx
