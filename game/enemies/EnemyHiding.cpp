/*
 * Runs a cover-taking zombie as a set of flags that Update reads each frame and that coroutines
 * and hits change. It paces between two points until the global alert, sprints to its first cover,
 * turns to its stance yaw and fires. The end of a volley sets isChanging, which makes Update walk
 * the current area's route; the last waypoint selects the next area, glides the zombie to the
 * cover and starts the next volley. Pacing and sprinting share the distance field, so the order of
 * the tests in Update matters.
 */
#include "game/enemies/EnemyHiding.h"

#include "game/enemies/EnemyActions.h"
#include "game/play/AreaMember.h"
#include "game/play/GameManager.h"
#include "platform/tween/Tweener.h"

namespace vx {

// The first walk goes to target2. isChanging and the waypoint index are not reset here, so they
// keep whatever they were set to before.
void EnemyHiding::Start() {
    if (!Myself) Myself = gameObject();
    isWalkingLeft = false;
    isAlert = false;
    isReached = false;
    isRunning = false;
    isWalkingRight = true;
    shootStartTime = 2.5f;
    area = 1;
}

void EnemyHiding::Update() {
    const float dt = engine().deltaTime();
    // Arrival is exact: MoveTowards lands on the point, so the distance measured the frame
    // after reads 0. A missing end point is never walked to, so never arrived at.
    if (isWalkingLeft && Pace(target1, dt) && distance == 0 && isWalkingLeft) {
        isWalkingLeft = false;
        // The coroutine for this end sets isWalkingRight after its pause, which sends the zombie
        // back toward target2.
        StartCoroutine("idleAnimationsLeft");
    }
    if (isWalkingRight && Pace(target2, dt) && distance == 0 && isWalkingRight) {
        StartCoroutine("idleAnimationsRight");
        isWalkingRight = false;
    }
    // This turn is what brings the yaw into the firing window after the sprint. It needs
    // isReached, so it stays out of the way while a route walk steers the heading.
    if (!isWalkingLeft && !isWalkingRight && isReached)
        EnemyActions::TurnLocalYawToward(*transform(), yRot, dt * rotationSpeed * kRunFactor);
    if (isRunning && !isReached) Sprint(dt);
    // This must follow Sprint, which refreshes distance, and precede Alert. During a pacing idle
    // distance still reads 0, so an isRunning set earlier in the same frame would pass for an
    // arrival at cover.
    if (distance == 0 && isRunning) ArriveAtFirstCover();
    if (GameManager::sendAlert && !isAlert) Alert(dt);
    if (isChanging) ChangeCoverStep(dt);
}

// The result tells whether distance was measured this frame. On false it still holds an older
// value, which the caller must not take for an arrival.
bool EnemyHiding::Pace(const Ref<Transform>& point, float dt) {
    if (!point) return false;
    distance = EnemyActions::StepToward(*transform(), *point.get(), speed * dt, dt * rotationSpeed);
    return true;
}

void EnemyHiding::Sprint(float dt) {
    if (!runningTarget) {
        // Without a cover point it takes its stance where it stands.
        Report(reportedNoRunningTarget_, "no runningTarget, taking cover where it stands");
        // A zero distance makes the arrival test later in the same Update succeed.
        distance = 0;
        return;
    }
    Transform* self = transform();
    const Vector3 goal = runningTarget->position();
    const Vector3 travel = goal - self->position();
    // Measured before the step, so the landing frame still reads the remaining way and the next
    // frame reads 0. With speed 2 and a frame of 0.02 s the step is 2 * 3 * 0.02 = 0.12 units.
    distance = travel.magnitude();
    self->SetPosition(Vector3::MoveTowards(self->position(), goal, speed * kRunFactor * dt));
    // The heading is taken before the step: on the landing frame the remaining way is zero.
    if (travel != Vector3::zero())
        self->SetRotation(Quaternion::Slerp(self->rotation(), Quaternion::LookRotation(travel),
                                            dt * rotationSpeed * kRunFactor));
}

// Called on every frame from landing until the yaw fits, because isRunning stays set until then.
// The stance triggers are therefore set again on each of those frames.
void EnemyHiding::ArriveAtFirstCover() {
    // Ends the sprint and lets Update turn the body toward yRot from the next frame on.
    isReached = true;
    EnemyActions::TakeStance(Myself, *this);
    if (EnemyActions::LocalYawWithin(*transform(), yRot, -1, 0)) {
        // Clearing the flag ends the repeated calls, so the arrival starts one volley and not one
        // per frame.
        isRunning = false;
        StartCoroutine("StartShooting");
    }
}

// Runs once, since isAlert is set here and Start is what clears it. The sprint itself begins on
// the next frame, because Update has already passed that step.
void EnemyHiding::Alert(float dt) {
    isWalkingLeft = false;
    isWalkingRight = false;
    isAlert = true;
    EnemyActions::TurnLocalYawToward(*transform(), yRot, dt * speed);
    // An idle left running would set a walking flag after its pause and pull the zombie back to
    // pacing in the middle of the sprint or the fight.
    StopCoroutine("idleAnimationsLeft");
    StopCoroutine("idleAnimationsRight");
    isRunning = true;
    EnemyActions::SetTrigger(Myself, *this, "run");
    EnemyActions::EnableBodyRotator(gameObject());
}

const std::vector<Ref<Transform>>* EnemyHiding::RouteOf(int forArea) const {
    // The entries are member pointers in area order, starting with area 1, so one static table
    // serves every instance. A further area needs an entry here and in CoverOf.
    static constexpr std::vector<Ref<Transform>> EnemyHiding::*kRoutes[] = {
        &EnemyHiding::wayPointList, &EnemyHiding::wayPointListArea2,
        &EnemyHiding::wayPointListArea3};
    return AreaMember(*this, kRoutes, forArea);
}

GameObject* EnemyHiding::CoverOf(int forArea) const {
    static constexpr Ref<GameObject> EnemyHiding::*kCovers[] = {
        &EnemyHiding::area1TweenObj, &EnemyHiding::area2TweenObj, &EnemyHiding::area3TweenObj};
    const auto* cover = AreaMember(*this, kCovers, forArea);
    return cover ? cover->get() : nullptr;
}

void EnemyHiding::ChangeCoverStep(float dt) {
    const std::vector<Ref<Transform>>* route = RouteOf(area);
    // An area without a route, or an empty route, leaves the zombie standing. The bound also stops
    // the stepping after the last waypoint when ChangeCover declines to move on, since the index
    // then equals the route's size.
    if (!route || currentWayPoint < 0 || currentWayPoint >= static_cast<int>(route->size())) return;
    // ChangeCover clears the target, so the first step on a new route fetches its waypoint here.
    if (!targetWayPoint) targetWayPoint = (*route)[static_cast<size_t>(currentWayPoint)];
    RouteStep(*route, dt);
}

void EnemyHiding::RouteStep(const std::vector<Ref<Transform>>& route, float dt) {
    const int count = static_cast<int>(route.size());
    bool reached = false;
    if (targetWayPoint) {
        reached = EnemyActions::StepAlongRoute(*transform(), targetWayPoint->position(),
                                               rotationSpeed * dt, speed * dt * kRunFactor);
    } else {
        // An empty entry would hold the zombie on its route for good; it is passed over.
        Report(reportedEmptyPoint_, "waypoint " + std::to_string(currentWayPoint) + " of area " +
                                        std::to_string(area) + " is empty, skipped");
        reached = true;
    }
    if (!reached) return;
    // On a route of three points the indexes 0, 1 and 2 are walked; reaching the last makes the
    // index 3, which equals count and triggers the cover change.
    ++currentWayPoint;
    if (currentWayPoint < count) targetWayPoint = route[static_cast<size_t>(currentWayPoint)];
    // This has to come last, because ChangeCover resets the index and the target that the lines
    // above have just advanced.
    if (currentWayPoint == count) ChangeCover();
}

void EnemyHiding::ChangeCover() {
    // The area being left is kept, because the cover at the end of the walked route belongs to it
    // and not to the area chosen below.
    const int left = area;
    if (left == 1) {
        area = 2;
    } else if (left == 2) {
        area = 3;
    } else if (left == 3 && totalAreas >= 3) {
        // With totalAreas 3 or 4 the cycle returns to area 1; with 5 it goes to area 4, for which
        // there is no route.
        area = 4 < totalAreas ? 4 : 1;
    } else {
        // Area 3 of a cycle shorter than three, or an area past 3: the zombie stays put.
        return;
    }
    // Both are reset together: a stale target would send the zombie to the old route's last point
    // first.
    currentWayPoint = 0;
    targetWayPoint = nullptr;
    if (GameObject* cover = CoverOf(left)) {
        const TweenOptions glide =
            TweenOptions{}.Duration(kGlideTime).Delay(0).Ease(EaseType::easeOutExpo);
        Tweener::MoveTo(gameObject(), cover->transform()->position(), glide);
        Tweener::RotateTo(gameObject(), cover->transform()->eulerAngles(), glide);
    } else {
        Report(reportedNoCover_,
               "no cover object for area " + std::to_string(left) + ", firing from the route");
    }
    // Leaving area 1 turns on Update's steady turn toward yRot. After later areas isReached stays
    // false, so the rotation comes from the glide to the cover.
    if (left == 1) isReached = true;
    EnemyActions::TakeStance(Myself, *this);
    isChanging = false;
    // A hit during the route walk may have started a volley already, so it is stopped before the
    // new one begins.
    StopCoroutine("StartShooting");
    StartCoroutine("StartShooting");
}

// The flag is kept per kind of problem, not per waypoint or area. Callers may report every frame
// and still get one line, which names the first case met.
void EnemyHiding::Report(bool& once, const std::string& line) {
    if (!once) engine().log().Write("EnemyHiding " + gameObject()->Path() + ": " + line);
    once = true;
}

void EnemyHiding::HurtAndShootAgain() {
    shootStartTime = kHitShootStartTime;
    // Sprinting to its first cover while a route walk is pending: the hit is only noted.
    if (isRunning && isChanging) return;
    EnemyActions::SetTrigger(Myself, *this, "hurt");
    // The running volley is dropped at whatever shot it had reached, and the new one begins with
    // the opening wait.
    StopCoroutine("StartShooting");
    if (gameObject()->activeInHierarchy()) StartCoroutine("StartShooting");
}

// One pass waits 2.5 s, fires for 1.2 s, ducks for 5 s and fires for 1.2 s again, about 9.9 s in
// all. Unlike a looping routine it then ends, handing over to Update through isChanging.
Routine EnemyHiding::StartShooting() {
    co_await WaitSeconds{shootStartTime};
    for (int shot = 1; shot <= kBurstShots; ++shot) {
        // The wait stands before every shot but the first, so six shots span five gaps, or one
        // second.
        if (shot > 1) co_await WaitSeconds{kShotSpacing};
        EnemyActions::ShotStep(Myself, *this, kFireSound);
    }
    // The player is hurt once per burst, not once per shot.
    EnemyActions::HurtStep();
    co_await WaitSeconds{kShotSpacing};
    // The duck fires one round as it goes down, then keeps quiet behind cover.
    EnemyActions::SetTrigger(Myself, *this, "hide");
    // The muzzle and sound are used directly, because ShotStep would also set the "shoot" trigger
    // on top of "hide".
    EnemyActions::FireMuzzle(gameObject());
    EnemyActions::PlaySceneSound(engine(), kFireSound);
    co_await WaitSeconds{kDuckTime};
    for (int shot = 1; shot <= kBurstShots; ++shot) {
        if (shot > 1) co_await WaitSeconds{kShotSpacing};
        EnemyActions::ShotStep(Myself, *this, kFireSound);
    }
    EnemyActions::HurtStep();
    co_await WaitSeconds{kShotSpacing};
    EnemyActions::SetTrigger(Myself, *this, "reload");
    // The volley ends here; the next one comes from the cover change at the route's end.
    isChanging = true;
    EnemyActions::SetTrigger(Myself, *this, "run");
    // Stops Update's turn toward yRot, which would otherwise work against the heading along the
    // route.
    isReached = false;
}

Routine EnemyHiding::idleAnimationsLeft() {
    co_await EnemyActions::PaceIdle(Myself, *this, isWalkingRight, kIdlePause);
}

Routine EnemyHiding::idleAnimationsRight() {
    co_await EnemyActions::PaceIdle(Myself, *this, isWalkingLeft, kIdlePause);
}

VX_REFLECT(EnemyHiding) {
    t.Field("Myself", &EnemyHiding::Myself);
    t.Field("target1", &EnemyHiding::target1);
    t.Field("target2", &EnemyHiding::target2);
    t.Field("runningTarget", &EnemyHiding::runningTarget);
    t.Field("speed", &EnemyHiding::speed);
    t.Field("rotationSpeed", &EnemyHiding::rotationSpeed);
    t.Field("yRot", &EnemyHiding::yRot);
    t.Field("distance", &EnemyHiding::distance);
    t.Field("isAlert", &EnemyHiding::isAlert);
    t.Field("isReached", &EnemyHiding::isReached);
    t.Field("area", &EnemyHiding::area);
    t.Field("currentWayPoint", &EnemyHiding::currentWayPoint);
    t.Field("targetWayPoint", &EnemyHiding::targetWayPoint);
    t.Field("wayPointList", &EnemyHiding::wayPointList);
    t.Field("area1TweenObj", &EnemyHiding::area1TweenObj);
    t.Field("wayPointListArea2", &EnemyHiding::wayPointListArea2);
    t.Field("area2TweenObj", &EnemyHiding::area2TweenObj);
    t.Field("wayPointListArea3", &EnemyHiding::wayPointListArea3);
    t.Field("area3TweenObj", &EnemyHiding::area3TweenObj);
    t.Field("totalAreas", &EnemyHiding::totalAreas);
    t.Field("isRunning", &EnemyHiding::isRunning);
    t.Field("isChanging", &EnemyHiding::isChanging);
    t.Field("isWalkingLeft", &EnemyHiding::isWalkingLeft);
    t.Field("isWalkingRight", &EnemyHiding::isWalkingRight);
    t.Field("shootStartTime", &EnemyHiding::shootStartTime);
    t.Method("HurtAndShootAgain", &EnemyHiding::HurtAndShootAgain);
    // Coroutines are started and stopped by these names, so a rename must also reach the strings
    // used above.
    t.Sequence("StartShooting", &EnemyHiding::StartShooting);
    t.Sequence("idleAnimationsLeft", &EnemyHiding::idleAnimationsLeft);
    t.Sequence("idleAnimationsRight", &EnemyHiding::idleAnimationsRight);
}

}  // namespace vx
