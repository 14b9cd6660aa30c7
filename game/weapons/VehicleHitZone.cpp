/*
 * Loads the gun's damage first and the bar step later, because the step divides the bar by the hit
 * count the power row supplied.
 */
#include "game/weapons/VehicleHitZone.h"

#include "platform/render/ScreenTexture.h"

namespace vx {

void VehicleHitZone::Start() {
    Invoke("CheckGunPower", kPowerDelay);
    Invoke("CheckBarStep", kBarStepDelay);
}

void VehicleHitZone::CheckGunPower() {
    if (auto p = PowerFor(SelectedGun())) {
        healthDecreaseFactor = p->damage;
        healthBarDecreaseValueWidth = p->barSteps;
    }
}

void VehicleHitZone::CheckBarStep() {
    healthBarDecreaseValue =
        BarStep(healthBar.get(), healthBarDecreaseValueWidth, healthBarDecreaseValue);
}

// With a factor of 10, one hit takes health from 30 to 19, since CountDown removes a further
// point.
bool VehicleHitZone::TakeDamage(int hits) {
    objectHealth -= hits * healthDecreaseFactor;
    ShortenBar(healthBar.get(), healthBarDecreaseValue * static_cast<float>(hits));
    return CountDown(objectHealth);
}

}  // namespace vx
