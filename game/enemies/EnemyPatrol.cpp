/*
 * Walks between two points with an idle at each end, then on the alert stops pacing and fires
 * volleys without end. The two walking flags carry the state: Update clears one on arrival, and
 * the idle coroutine it starts sets the other after the pause. While both are clear, during an
 * idle as well as in the fight, Update turns the zombie toward its stance yaw.
 */
#include "game/enemies/EnemyPatrol.h"

#include "game/enemies/EnemyActions.h"
#include "game/play/GameManager.h"

namespace vx {

void EnemyPatrol::Start() {
    if (!Myself) Myself = gameObject();
    isAlert = false;
    isWalkingLeft = false;
    isWalkingRight = true;
    shootStartTime = 2;
}

bool EnemyPatrol::WalkToward(const Ref<Transform>& point, float dt) {
    // distance is left untouched here, so it may be stale; the false result keeps the caller from
    // testing it.
    if (!point) return false;
    distance = EnemyActions::StepToward(*transform(), *point.get(), speed * dt, dt * rotationSpeed);
    return true;
}

void EnemyPatrol::Update() {
    const float dt = engine().deltaTime();
    // Without its end point the walk has nothing to measure, so it never counts as arrived.
    bool measured = isWalkingLeft && WalkToward(target1, dt);
    // Arrival is within one unit, measured before this frame's step, so the zombie need not land
    // on the point.
    if (measured && distance <= 1 && isWalkingLeft) {
        isWalkingLeft = false;
        // Despite its name, this idle ends by setting isWalkingRight, the flag for the way back.
        StartCoroutine("idleAnimationsLeft");
    }
    measured = isWalkingRight && WalkToward(target2, dt);
    if (measured && distance <= 1 && isWalkingRight) {
        StartCoroutine("idleAnimationsRight");
        isWalkingRight = false;
    }
    if (!isWalkingLeft && !isWalkingRight)
        EnemyActions::TurnLocalYawToward(*transform(), yRot, dt * rotationSpeed);
    if (GameManager::sendAlert && !isAlert) Alert(dt);
}

// Runs once per alert, guarded by isAlert. Clearing both walking flags also lets Update carry on
// the turn to yRot in later frames.
void EnemyPatrol::Alert(float dt) {
    isAlert = true;
    isWalkingLeft = false;
    isWalkingRight = false;
    EnemyActions::TurnLocalYawToward(*transform(), yRot, dt * speed);
    EnemyActions::SetTrigger(Myself, *this, "shootIdle");
    // A pending idle would set its walking flag when the pause ends and send the zombie pacing
    // again while it fires.
    StopCoroutine("idleAnimationsLeft");
    StopCoroutine("idleAnimationsRight");
    // A hit may have started the volley before the alert. The routine does not end by itself, so
    // the old one is stopped first.
    StopCoroutine("StartShooting");
    StartCoroutine("StartShooting");
    EnemyActions::EnableBodyRotator(gameObject());
}

void EnemyPatrol::HurtAndShootAgain() {
    shootStartTime = 2;
    EnemyActions::HurtAndRestartVolley(Myself, *this);
}

// A cycle takes the 2 s wait plus 13 * 0.2 = 2.6 s of shots, about 4.6 s. The reload has no pause
// of its own: the opening wait of the next cycle covers it.
Routine EnemyPatrol::StartShooting() {
    for (;;) {
        co_await WaitSeconds{shootStartTime};
        for (int shot = 1; shot <= kVolleyShots; ++shot) {
            EnemyActions::ShotStep(Myself, *this);
            // The sixth and the thirteenth shot hurt the player, so a full volley hurts twice.
            if (shot == 6 || shot == kVolleyShots) EnemyActions::HurtStep();
            co_await WaitSeconds{kShotSpacing};
        }
        EnemyActions::SetTrigger(Myself, *this, "reload");
    }
}

Routine EnemyPatrol::idleAnimationsLeft() {
    co_await EnemyActions::PaceIdle(Myself, *this, isWalkingRight, kIdlePause);
}

Routine EnemyPatrol::idleAnimationsRight() {
    co_await EnemyActions::PaceIdle(Myself, *this, isWalkingLeft, kIdlePause);
}

VX_REFLECT(EnemyPatrol) {
    t.Field("Myself", &EnemyPatrol::Myself);
    t.Field("target1", &EnemyPatrol::target1);
    t.Field("target2", &EnemyPatrol::target2);
    t.Field("speed", &EnemyPatrol::speed);
    t.Field("rotationSpeed", &EnemyPatrol::rotationSpeed);
    t.Field("yRot", &EnemyPatrol::yRot);
    t.Field("distance", &EnemyPatrol::distance);
    t.Field("isAlert", &EnemyPatrol::isAlert);
    t.Field("isWalkingLeft", &EnemyPatrol::isWalkingLeft);
    t.Field("isWalkingRight", &EnemyPatrol::isWalkingRight);
    t.Field("shootStartTime", &EnemyPatrol::shootStartTime);
    t.Method("HurtAndShootAgain", &EnemyPatrol::HurtAndShootAgain);
    t.Sequence("StartShooting", &EnemyPatrol::StartShooting);
    t.Sequence("idleAnimationsLeft", &EnemyPatrol::idleAnimationsLeft);
    t.Sequence("idleAnimationsRight", &EnemyPatrol::idleAnimationsRight);
}

}  // namespace vx
