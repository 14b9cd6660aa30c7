/*
 * Takes a runner from alert to cover to firing through isAlert, isRunning and isReached. Arrive
 * repeats until ReadyToFire allows the volley and isRunning drops.
 */
#include "game/enemies/RunnerBase.h"

#include "game/enemies/EnemyActions.h"
#include "game/play/GameManager.h"

namespace vx {

void RunnerBase::Start() {
    if (!Myself) Myself = gameObject();
    isReached = false;
    isAlert = false;
}

void RunnerBase::Update() {
    const float dt = engine().deltaTime();
    if (isRunning && !isReached && target)
        distance = EnemyActions::StepToward(*transform(), *target.get(), speed * dt, dt * speed);
    // The alert is handled after this test, so a new run measures its distance first. Without a
    // target, distance keeps its default 0 and the runner arrives where it stands.
    if (distance <= 1 && isRunning) Arrive(dt);
    if (GameManager::sendAlert && !isAlert) {
        isAlert = true;
        isRunning = true;
        EnemyActions::SetTrigger(Myself, *this, "run");
    }
}

// Repeats every frame while the runner stays in its running state without a volley to start.
void RunnerBase::Arrive(float dt) {
    isReached = true;
    EnemyActions::TakeStance(Myself, *this);
    if (ReadyToFire()) {
        isRunning = false;
        StartCoroutine("StartShooting");
    }
    EnemyActions::TurnLocalYawToward(*transform(), yRot, dt * speed);
}

void RunnerBase::HurtAndShootAgain() {
    // Set before the restart so the new volley finds the value in place.
    shootStartTime = 2;
    EnemyActions::HurtAndRestartVolley(Myself, *this);
}

}  // namespace vx
