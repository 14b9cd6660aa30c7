/*
 * Shots come in through OnHit and other damage through DamageHeli; both pass an amount to
 * TakeDamage and go on to Blast when it returns true. Power holds the table that PowerFor offers
 * to the base class. Blast first switches the behaviour off, then hands the object over to
 * physics, with its bar cleared and its animator and tween stopped.
 */
#include "game/weapons/Hit_Helicopter.h"

#include "game/enemies/HelicopterAi.h"
#include "platform/anim/Animator.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenTexture.h"
#include "platform/tween/Tweener.h"

namespace vx {

// Guns 2 to 4 and 6 to 8 share one row, while gun 5 has its own. A negative index or one above 8
// gives no row at all, unlike Hit_Body, which has a default row.
std::optional<QX_BulletHiter::GunPower> Hit_Helicopter::Power(int gun) {
    switch (gun) {
        case 0:
            return GunPower{1, 500};
        case 1:
            return GunPower{2, 350};
        case 2:
        case 3:
        case 4:
        case 6:
        case 7:
        case 8:
            return GunPower{4, 250};
        case 5:
            return GunPower{25, 20};
        default:
            return std::nullopt;
    }
}

HelicopterAi* Hit_Helicopter::Behaviour() const {
    return BehaviourOf<HelicopterAi>();
}

bool Hit_Helicopter::HelicopterActive() const {
    HelicopterAi* ai = Behaviour();
    return ai && ai->isActive;
}

void Hit_Helicopter::OnHit(const RaycastHit& hit, QX_Bullet* bullet) {
    AddAudio(hit.point);
    QX_BulletHiter::OnHit(hit, bullet);
    // This path does not ask for an active behaviour, which DamageHeli requires.
    if (TakeDamage(1)) Blast();
}

void Hit_Helicopter::DamageHeli(int value) {
    if (TakeDamage(value) && HelicopterActive()) Blast();
}

void Hit_Helicopter::Blast() {
    if (HelicopterAi* ai = Behaviour()) {
        // Clearing the flag makes HelicopterActive false, so a later DamageHeli does not blast
        // again while it stays that way.
        ai->isActive = false;
        ai->SetEnabled(false);
    }
    if (blastParticle) blastParticle->SetActive(true);
    auto* body = GetComponent<Rigidbody>();
    // With this mass the fall force of 5000 gives a force over mass of 500.
    if (body) body->mass = kBlastMass;
    if (objectBlastMaterial)
        if (auto* r = GetComponent<Renderer>()) r->SetMaterial(objectBlastMaterial);
    if (body) {
        body->useGravity = true;
        body->interpolation = RigidbodyInterpolation::Interpolate;
    }
    // A running animator could keep writing the pose and work against the fall.
    if (auto* anim = GetComponent<Animator>()) anim->SetEnabled(false);
    if (body) body->AddForce(Vector3::down() * kFallForce);
    ClearBar(healthBar.get());
    Transform* self = transform();
    const Vector3 e = self->eulerAngles();
    // This turn is made once per blast, not over time, so it covers only part of the 20 degrees: a
    // frame of 0.02 s gives a factor of 0.02 x 10 = 0.2, which is 4 degrees.
    self->SetRotation(Quaternion::Slerp(self->rotation(),
                                        Quaternion::Euler(e.x, e.y, e.z + kRollDegrees),
                                        engine().deltaTime() * kRollRate));
    Tweener::Stop(gameObject());
}

VX_REFLECT(Hit_Helicopter) {
    t.Base<QX_BulletHiter>();
    t.Field("healthBar", &Hit_Helicopter::healthBar);
    t.Field("blastParticle", &Hit_Helicopter::blastParticle);
    t.Field("objectHealth", &Hit_Helicopter::objectHealth);
    t.Field("radius", &Hit_Helicopter::radius);
    t.Field("power", &Hit_Helicopter::power);
    t.Field("objectBlastMaterial", &Hit_Helicopter::objectBlastMaterial);
    t.Field("healthDecreaseFactor", &Hit_Helicopter::healthDecreaseFactor);
    t.Field("healthBarDecreaseValue", &Hit_Helicopter::healthBarDecreaseValue);
    t.Field("healthBarDecreaseValueWidth", &Hit_Helicopter::healthBarDecreaseValueWidth);
    t.Method("DamageHeli", &Hit_Helicopter::DamageHeli);
    t.Method("Blast", &Hit_Helicopter::Blast);
    t.Method("CheckGunPower", &Hit_Helicopter::CheckGunPower);
    t.Method("CheckBarStep", &Hit_Helicopter::CheckBarStep);
}

}  // namespace vx
