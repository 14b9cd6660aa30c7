#include "game/enemies/EnemyHideShoot.h"

#include "game/enemies/EnemyActions.h"
#include "game/play/GameManager.h"

namespace vx {

void EnemyHideShoot::Start() {
    if (!Myself) Myself = gameObject();
    isReached = false;
    isAlert = false;
}

void EnemyHideShoot::Update() {
    const float dt = engine().deltaTime();
    if (isRunning && !isReached && target)
        distance = EnemyActions::StepToward(*transform(), *target.get(), speed * dt, dt * speed);
    if (distance <= 1 && isRunning) Arrive(dt);
    if (GameManager::sendAlert && !isAlert) {
        isAlert = true;
        isRunning = true;
        EnemyActions::SetTrigger(Myself, *this, "run");
    }
}

// Repeats every frame until the zombie faces its stance: the yaw is tested before this frame's
// turn, so the volley starts on the frame after the turn brings it into the window.
void EnemyHideShoot::Arrive(float dt) {
    isReached = true;
    EnemyActions::TakeStance(Myself, *this);
    if (EnemyActions::LocalYawWithin(*transform(), yRot, -1, 0)) {
        isRunning = false;
        StartCoroutine("StartShooting");
    }
    EnemyActions::TurnLocalYawToward(*transform(), yRot, dt * speed);
}

void EnemyHideShoot::HurtAndShootAgain() {
    shootStartTime = 2;
    EnemyActions::HurtAndRestartVolley(Myself, *this);
}

Routine EnemyHideShoot::StartShooting() {
    for (;;) {
        co_await WaitSeconds{shootStartTime};
        EnemyActions::ShotStep(Myself, *this);
        co_await WaitSeconds{1};
        EnemyActions::ShotStep(Myself, *this);
        co_await WaitSeconds{1};
        EnemyActions::ShotStep(Myself, *this);
        EnemyActions::HurtStep();
        co_await WaitSeconds{1};
        EnemyActions::SetTrigger(Myself, *this, "hide");
        co_await WaitSeconds{kHideTime};
        EnemyActions::ShotStep(Myself, *this);
        EnemyActions::HurtStep();
        co_await WaitSeconds{1};
        EnemyActions::ShotStep(Myself, *this);
        co_await WaitSeconds{1};
        EnemyActions::ShotStep(Myself, *this);
        EnemyActions::HurtStep();
        co_await WaitSeconds{1};
        EnemyActions::SetTrigger(Myself, *this, "reload");
        co_await WaitSeconds{2};
    }
}

VX_REFLECT(EnemyHideShoot) {
    t.Field("Myself", &EnemyHideShoot::Myself);
    t.Field("target", &EnemyHideShoot::target);
    t.Field("speed", &EnemyHideShoot::speed);
    t.Field("distance", &EnemyHideShoot::distance);
    t.Field("isAlert", &EnemyHideShoot::isAlert);
    t.Field("isRunning", &EnemyHideShoot::isRunning);
    t.Field("isReached", &EnemyHideShoot::isReached);
    t.Field("yRot", &EnemyHideShoot::yRot);
    t.Field("yRot2", &EnemyHideShoot::yRot2);
    t.Field("shootStartTime", &EnemyHideShoot::shootStartTime);
    t.Method("HurtAndShootAgain", &EnemyHideShoot::HurtAndShootAgain);
    t.Sequence("StartShooting", &EnemyHideShoot::StartShooting);
}

}  // namespace vx
