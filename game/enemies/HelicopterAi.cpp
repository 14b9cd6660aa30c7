/*
 * Flies the helicopter in, then hands it to a repeating attack cycle. Update steers toward target
 * until the distance is within kReachDistance, then starts HelicopterBehaviour once. From there
 * tweens started by Glide do the moving, and Volley fires between crossings. isActive is the stop
 * signal, polled between waits, so a clear takes effect at the next check and not at once.
 */
#include "game/enemies/HelicopterAi.h"

#include "game/enemies/EnemyActions.h"
#include "platform/tween/Tweener.h"

namespace vx {

void HelicopterAi::Start() {
    isActive = true;
    isRunning = true;
    isReached = false;
}

void HelicopterAi::Update() {
    // Without a target the approach is not measured, so the attack cycle is not started from here.
    if (!target) return;
    Transform* self = transform();
    const float dt = engine().deltaTime();
    if (isRunning && !isReached) {
        self->SetPosition(Vector3::MoveTowards(self->position(), target->position(), speed * dt));
        self->SetRotation(Quaternion::Slerp(self->rotation(), target->rotation(), dt * speed));
    }
    distance = Vector3::Distance(self->position(), target->position());
    if (distance <= kReachDistance && isRunning) {
        // Clearing isRunning ends the steering above, which would otherwise pull against the
        // glide's tweens, and keeps this block from starting a second cycle.
        isRunning = false;
        Glide(reachedTarget, 0);
        StartCoroutine("HelicopterBehaviour");
    }
}

void HelicopterAi::Glide(const Ref<Transform>& station, float roll) {
    if (!station) return;
    GameObject* self = gameObject();
    const Vector3 angles = station->eulerAngles();
    TweenOptions move;
    move.Duration(smoothPosition).Ease(EaseType::easeOutExpo);
    Tweener::MoveTo(self, station->position(), move);
    TweenOptions turn;
    turn.Duration(smoothRotation).Ease(EaseType::easeOutExpo);
    if (roll == 0) {
        Tweener::RotateTo(self, angles, turn);
        return;
    }
    // With a roll of 20 and a station angle z of 0, the turn aims at 20, and a second tween,
    // delayed by 2 seconds, brings it back to 0.
    Tweener::RotateTo(self, {angles.x, angles.y, angles.z + roll}, turn);
    TweenOptions level = turn;
    level.Delay(kLevelOutDelay);
    Tweener::RotateTo(self, angles, level);
}

void HelicopterAi::Burst() {
    EnemyActions::PlaySceneSound(engine(), kSoundObject);
    for (const Ref<GameObject>& gun : guns) EnemyActions::FireMuzzle(gun.get());
    // The hurt is scheduled once per burst, however many guns fire.
    Invoke("ShakeScreen", kShakeDelay);
}

void HelicopterAi::ShakeScreen() {
    EnemyActions::ShakeMainCamera();
    EnemyActions::HurtStep(kHurt);
}

// Bursts start at 0, 0.5 and 1 second, and the volley ends at 3. The last ShakeScreen, due at 1.5,
// falls inside the closing wait. A full volley hurts 3 x 4 = 12.
Routine HelicopterAi::Volley() {
    for (int i = 0; i < 3; ++i) {
        if (!isActive) co_return;
        isReached = true;
        Burst();
        co_await WaitSeconds{i < 2 ? kBurstGap : kAfterVolley};
    }
}

Routine HelicopterAi::HelicopterBehaviour() {
    // One cycle per pass; the loop stands for the cycle starting itself again.
    while (isActive) {
        // Lets the glide into reachedTarget run first: a smoothPosition of 6 waits 2 seconds,
        // while 4 or less fires at once.
        if (smoothPosition - kLeadTime > 0) co_await WaitSeconds{smoothPosition - kLeadTime};
        co_await Volley();
        // A co_return inside Volley ends only the volley, so the flag is tested again before the
        // next glide.
        if (!isActive) co_return;
        Glide(changeTarget, kBankRoll);
        co_await WaitSeconds{kAfterCrossing};
        co_await Volley();
        if (!isActive) co_return;
        // Banks the opposite way for the return; the wait at the top of the next pass covers this
        // glide.
        Glide(reachedTarget, -kBankRoll);
    }
}

VX_REFLECT(HelicopterAi) {
    t.Field("target", &HelicopterAi::target);
    t.Field("reachedTarget", &HelicopterAi::reachedTarget);
    t.Field("changeTarget", &HelicopterAi::changeTarget);
    t.Field("player", &HelicopterAi::player);
    t.Field("isRunning", &HelicopterAi::isRunning);
    t.Field("isReached", &HelicopterAi::isReached);
    t.Field("distance", &HelicopterAi::distance);
    t.Field("smoothPosition", &HelicopterAi::smoothPosition);
    t.Field("smoothRotation", &HelicopterAi::smoothRotation);
    t.Field("speed", &HelicopterAi::speed);
    t.Field("guns", &HelicopterAi::guns);
    t.Field("isActive", &HelicopterAi::isActive);
    t.Method("ShakeScreen", &HelicopterAi::ShakeScreen);
    t.Sequence("HelicopterBehaviour", &HelicopterAi::HelicopterBehaviour);
}

}  // namespace vx
