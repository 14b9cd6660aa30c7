/*
 * Adds the firing cycle to the running and cover logic of RunnerBase. A volley can begin through
 * the startShooting cue, which ReadyToFire hands over once, or through MakeEnemyShoot, which also
 * ends the run. StartShooting then repeats until it is stopped from outside.
 */
#include "game/enemies/Enemy.h"

#include "game/enemies/EnemyActions.h"

namespace vx {

void Enemy::Awake() {
    // The Enemy that woke last holds this reference.
    instance = this;
}

void Enemy::Start() {
    RunnerBase::Start();
    targetPlayer = engine().FindWithTag(kPlayerTag);
}

bool Enemy::ReadyToFire() {
    if (!startShooting) return false;
    startShooting = false;
    return true;
}

void Enemy::MakeEnemyShoot() {
    isRunning = false;
    // Started by its reflected name, the same one HurtAndRestartVolley uses to stop and restart
    // it.
    StartCoroutine("StartShooting");
}

Routine Enemy::StartShooting() {
    for (;;) {
        co_await NextFrame{};
        // The opening "shoot" only plays the clip and the sound; no projectile leaves.
        EnemyActions::SetTrigger(Myself, *this, "shoot");
        EnemyActions::PlaySceneSound(engine(), kFireSound);
        co_await WaitSeconds{shootStartTime};
        // The first of three shots, one second apart; VolleyRest fires the other two and waits one
        // more second. With the reload, a round lasts shootStartTime plus 5 seconds, and a frame.
        EnemyActions::ShotStep(Myself, *this, kFireSound);
        co_await EnemyActions::VolleyRest(Myself, *this, kFireSound);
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
