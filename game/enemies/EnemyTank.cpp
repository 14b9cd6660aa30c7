/*
 * Waits for GameManager::sendAlert, then starts the firing routine once, with isAlert as the
 * latch. Fire shows the shot at once and leaves the hurt to ShakeScreen, invoked by name after a
 * delay. randomShootTime carries the drawn pause from Fire to the routine's next wait.
 */
#include "game/enemies/EnemyTank.h"

#include "game/enemies/EnemyActions.h"
#include "game/play/GameManager.h"

namespace vx {

void EnemyTank::Awake() {
    instance = this;
}

void EnemyTank::Start() {
    isAlert = false;
    isActive = true;
    DrawShootTime();
}

void EnemyTank::Update() {
    if (!GameManager::sendAlert || isAlert) return;
    isAlert = true;
    StartCoroutine(kFiringRoutine);
}

void EnemyTank::DrawShootTime() {
    // The upper bound is exclusive, so the pause is 4, 5, 6 or 7 whole seconds.
    randomShootTime = engine().random().Range(kShootTimeMin, kShootTimeMaxExclusive);
}

void EnemyTank::Fire(bool doubleHit) {
    EnemyActions::FireMuzzle(gameObject());
    EnemyActions::PlaySceneSound(engine(), "tankShoot");
    Invoke("ShakeScreen", kShakeDelay);
    DrawShootTime();
    if (doubleHit) Invoke("ShakeScreen", kShakeDelay);
}

Routine EnemyTank::CheckAnimations() {
    // isActive is read only when a cycle begins: a tank cleared mid-cycle finishes that cycle.
    while (isActive) {
        co_await WaitSeconds{1};
        for (int shell = 0; shell < 3; ++shell) {
            // Fire must come before the wait, since it draws the pause read there. The middle
            // shell schedules ShakeScreen twice: 2 x 8 = 16 hurt instead of 8.
            Fire(shell == 1);
            co_await WaitSeconds{static_cast<double>(randomShootTime)};
        }
    }
}

void EnemyTank::ShakeScreen() {
    EnemyActions::ShakeMainCamera();
    isHitByTankBullet = true;
    EnemyActions::HurtStep(kShellHurt);
}

VX_REFLECT(EnemyTank) {
    t.Field("isAlert", &EnemyTank::isAlert);
    t.Field("isActive", &EnemyTank::isActive);
    t.Static("instance", &EnemyTank::instance);
    t.Field("randomShootTime", &EnemyTank::randomShootTime);
    t.Field("isHitByTankBullet", &EnemyTank::isHitByTankBullet);
    t.Sequence("CheckAnimations", &EnemyTank::CheckAnimations);
    t.Method("ShakeScreen", &EnemyTank::ShakeScreen);
}

}  // namespace vx
