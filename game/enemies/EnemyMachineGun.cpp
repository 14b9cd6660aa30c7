/*
 * Fires endless 13-shot volleys, started by the alert, by a hit, or by arrival when the gunner is
 * set to run to a point first. Update handles the run and the alert, while StartShooting loops on
 * its own until it is stopped by name. The opening wait is read from shootStartTime on each cycle.
 */
#include "game/enemies/EnemyMachineGun.h"

#include "game/enemies/EnemyActions.h"
#include "game/play/GameManager.h"

namespace vx {

void EnemyMachineGun::Start() {
    shootStartTime = 2;
    if (!Myself) Myself = gameObject();
    isReached = false;
    isAlert = false;
}

void EnemyMachineGun::Update() {
    const float dt = engine().deltaTime();
    if (isRunning && target1) {
        Transform* self = transform();
        distance = EnemyActions::StepToward(*self, *target1.get(), speed * dt, dt * speed);
        // Exact tests, kept as they stand: a gunner that never lands on its point or its yaw
        // holds its stance unfired until a hit restarts the volley.
        if (distance == 0) {
            isReached = true;
            EnemyActions::TakeStance(Myself, *this);
            if (self->eulerAngles().y == yRot) {
                // Leaves the run branch for good, so the arrival starts one volley and not one per
                // frame.
                isRunning = false;
                StartCoroutine("StartShooting");
            }
        }
    }
    if (GameManager::sendAlert && !isAlert) {
        isAlert = true;
        // The routine loops forever, so a running copy has to be stopped or its shots would
        // overlap with the new one's.
        StopCoroutine("StartShooting");
        StartCoroutine("StartShooting");
        EnemyActions::EnableBodyRotator(gameObject());
    }
}

void EnemyMachineGun::HurtAndShootAgain() {
    shootStartTime = 2;
    // A hit on the run leaves the firing as it is; arrival will start the volley.
    if (isRunning) return;
    StopCoroutine("StartShooting");
    StartCoroutine("StartShooting");
}

Routine EnemyMachineGun::StartShooting() {
    for (;;) {
        EnemyActions::SetTrigger(Myself, *this, "shootIdle");
        co_await WaitSeconds{shootStartTime};
        for (int shot = 1; shot <= kVolleyShots; ++shot) {
            EnemyActions::ShotStep(Myself, *this, kFireSound);
            // Two hurts per volley, at shots 6 and 13.
            if (shot == 6 || shot == kVolleyShots) EnemyActions::HurtStep();
            // The wait follows the last shot too, so the shots take 13 * 0.2 = 2.6 s. With the 2 s
            // opening wait and the 4 s reload, a cycle lasts about 8.6 s.
            co_await WaitSeconds{kShotSpacing};
        }
        EnemyActions::SetTrigger(Myself, *this, "reload");
        co_await WaitSeconds{kReloadTime};
    }
}

VX_REFLECT(EnemyMachineGun) {
    t.Field("Myself", &EnemyMachineGun::Myself);
    t.Field("target1", &EnemyMachineGun::target1);
    t.Field("speed", &EnemyMachineGun::speed);
    t.Field("distance", &EnemyMachineGun::distance);
    t.Field("isAlert", &EnemyMachineGun::isAlert);
    t.Field("isRunning", &EnemyMachineGun::isRunning);
    t.Field("isReached", &EnemyMachineGun::isReached);
    t.Field("yRot", &EnemyMachineGun::yRot);
    t.Field("shootStartTime", &EnemyMachineGun::shootStartTime);
    t.Method("HurtAndShootAgain", &EnemyMachineGun::HurtAndShootAgain);
    t.Sequence("StartShooting", &EnemyMachineGun::StartShooting);
}

}  // namespace vx
