#include "game/enemies/Enemy.h"

#include "game/enemies/EnemyActions.h"
#include "game/play/GameManager.h"

namespace vx {

void Enemy::Awake() {
    instance = this;
}

void Enemy::Start() {
    if (!Myself) Myself = gameObject();
    isReached = false;
    isAlert = false;
    targetPlayer = engine().FindWithTag(kPlayerTag);
}

void Enemy::Update() {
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

// Repeats every frame while the runner stays in its running state without a volley to start.
void Enemy::Arrive(float dt) {
    isReached = true;
    EnemyActions::TakeStance(Myself, *this);
    if (startShooting) {
        isRunning = false;
        StartCoroutine("StartShooting");
        startShooting = false;
    }
    EnemyActions::TurnLocalYawToward(*transform(), yRot, dt * speed);
}

void Enemy::HurtAndShootAgain() {
    shootStartTime = 2;
    EnemyActions::HurtAndRestartVolley(Myself, *this);
}

void Enemy::MakeEnemyShoot() {
    isRunning = false;
    StartCoroutine("StartShooting");
}

Routine Enemy::StartShooting() {
    for (;;) {
        co_await NextFrame{};
        // The opening "shoot" only plays the clip and the sound; no projectile leaves.
        EnemyActions::SetTrigger(Myself, *this, "shoot");
        EnemyActions::PlaySceneSound(engine(), kFireSound);
        co_await WaitSeconds{shootStartTime};
        EnemyActions::ShotStep(Myself, *this, kFireSound);
        co_await WaitSeconds{1};
        EnemyActions::ShotStep(Myself, *this, kFireSound);
        co_await WaitSeconds{1};
        EnemyActions::ShotStep(Myself, *this, kFireSound);
        EnemyActions::HurtStep();
        co_await WaitSeconds{1};
        EnemyActions::SetTrigger(Myself, *this, "reload");
        co_await WaitSeconds{2};
    }
}

VX_REFLECT(Enemy) {
    t.Field("Myself", &Enemy::Myself);
    t.Field("target", &Enemy::target);
    t.Field("speed", &Enemy::speed);
    t.Field("distance", &Enemy::distance);
    t.Static("instance", &Enemy::instance);
    t.Field("isAlert", &Enemy::isAlert);
    t.Field("isRunning", &Enemy::isRunning);
    t.Field("isReached", &Enemy::isReached);
    t.Field("yRot", &Enemy::yRot);
    t.Field("yRot2", &Enemy::yRot2);
    t.Field("targetPlayer", &Enemy::targetPlayer);
    t.Field("damping", &Enemy::damping);
    t.Field("isEnemyRotate", &Enemy::isEnemyRotate);
    t.Field("startShooting", &Enemy::startShooting);
    t.Field("shootStartTime", &Enemy::shootStartTime);
    t.Method("HurtAndShootAgain", &Enemy::HurtAndShootAgain);
    t.Method("MakeEnemyShoot", &Enemy::MakeEnemyShoot);
    t.Sequence("StartShooting", &Enemy::StartShooting);
}

}  // namespace vx
