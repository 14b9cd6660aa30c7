/*
 * Start schedules two delayed steps: CheckGunPower copies the gun's table row into the fields,
 * then CheckBarStep turns the row's step figure into the amount OnHit shortens the bar by. Hits
 * that land before then use the scene's values.
 */
#include "game/weapons/Hit_Body.h"

#include "game/enemies/DamageManager.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/ScreenTexture.h"

namespace vx {

// Damage times bar steps stays near 10 in each row: 1 x 10, 2 x 5, 3 x 3.4 = 10.2 and 5 x 2.
QX_BulletHiter::GunPower Hit_Body::Power(int gun) {
    switch (gun) {
        case 0:
            return {1, 10};
        case 1:
            return {2, 5};
        case 2:
        case 3:
        case 4:
            return {3, 3.4f};
        default:
            return {5, 2};
    }
}

void Hit_Body::Start() {
    Invoke("CheckGunPower", kPowerDelay);
    // This runs 0.2 s after CheckGunPower, because BarStep takes the width that method writes.
    Invoke("CheckBarStep", kBarStepDelay);
}

void Hit_Body::CheckGunPower() {
    const int gun = SelectedGun();
    if (gun < 0) return;  // no weapon set: the scene's values stay
    const GunPower p = Power(gun);
    healthDecreaseFactor = p.damage;
    healthBarDecreaseValueWidth = p.barSteps;
}

void Hit_Body::CheckBarStep() {
    DamageManager* record = Record();
    healthBarDecreaseValue = BarStep(record ? record->healthBar.get() : nullptr,
                                     healthBarDecreaseValueWidth, healthBarDecreaseValue);
}

void Hit_Body::OnHit(const RaycastHit& hit, QX_Bullet* bullet) {
    if (DamageManager* record = Record()) {
        record->HurtAnimation();
        // hp has no floor here and may go below 0; this method does not act on it.
        record->hp -= healthDecreaseFactor;
        ShortenBar(record->healthBar.get(), healthBarDecreaseValue);
    }
    AddAudio(hit.point);
    QX_BulletHiter::OnHit(hit, bullet);
}

VX_REFLECT(Hit_Body) {
    t.Base<QX_BulletHiter>();
    t.Field("healthDecreaseFactor", &Hit_Body::healthDecreaseFactor);
    t.Field("healthBarDecreaseValue", &Hit_Body::healthBarDecreaseValue);
    t.Field("healthBarDecreaseValueWidth", &Hit_Body::healthBarDecreaseValueWidth);
    t.Method("CheckGunPower", &Hit_Body::CheckGunPower);
    t.Method("CheckBarStep", &Hit_Body::CheckBarStep);
}

}  // namespace vx
