/*
 * Walks an object through wayPointList while isRunRandomly is set, one step a frame. Update moves
 * toward targetWayPoint and calls NextPoint on arrival. After the last point NextPoint clears the
 * flag and RouteEnded tries to start a follow-up routine on an Enemy found among the children.
 */
#include "game/enemies/EnemyWayPoints.h"

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyActions.h"

namespace vx {

void EnemyWayPoints::Update() {
    const int count = static_cast<int>(wayPointList.size());
    // Covers an empty list too: count is then 0 and no index passes.
    if (currentWayPoint < 0 || currentWayPoint >= count) return;
    // Done before the running check, so a waiting runner already has its first target.
    if (!targetWayPoint) targetWayPoint = wayPointList[static_cast<size_t>(currentWayPoint)];
    if (!isRunRandomly) return;
    if (!targetWayPoint) {
        // An empty entry would hold the runner forever; it is passed over.
        if (!reportedEmptyPoint_)
            engine().log().Write("EnemyWayPoints " + gameObject()->Path() + ": waypoint " +
                                 std::to_string(currentWayPoint) + " is empty, skipped");
        reportedEmptyPoint_ = true;
        NextPoint();
        return;
    }
    const float dt = engine().deltaTime();
    if (EnemyActions::StepAlongRoute(*transform(), targetWayPoint->position(), rotationSpeed * dt,
                                     static_cast<float>(speed) * dt))
        NextPoint();
}

// With three points the index goes 0, 1, 2; at 3 the route is over, the flag drops so Update stops
// moving the object, and the index returns to 0.
void EnemyWayPoints::NextPoint() {
    ++currentWayPoint;
    if (currentWayPoint < static_cast<int>(wayPointList.size())) {
        targetWayPoint = wayPointList[static_cast<size_t>(currentWayPoint)];
        return;
    }
    isRunRandomly = false;
    currentWayPoint = 0;
    RouteEnded();
}

void EnemyWayPoints::RouteEnded() {
    Enemy* rider = gameObject()->GetComponentInChildren<Enemy>(false);
    if (!rider) return;
    // The routine is looked up by name first, so an Enemy type without it leads to one log line
    // instead of a start request.
    if (rider->type().FindRoutine(kRouteEndSequence)) {
        rider->StartCoroutine(kRouteEndSequence);
        return;
    }
    if (!reportedRouteEnd_)
        engine().log().Write("EnemyWayPoints " + gameObject()->Path() + ": Enemy has no " +
                             kRouteEndSequence + " to start at the route's end");
    reportedRouteEnd_ = true;
}

VX_REFLECT(EnemyWayPoints) {
    t.Field("isRunRandomly", &EnemyWayPoints::isRunRandomly);
    t.Field("speed", &EnemyWayPoints::speed);
    t.Field("wayPointList", &EnemyWayPoints::wayPointList);
    t.Field("targetWayPoint", &EnemyWayPoints::targetWayPoint);
    t.Field("rotationSpeed", &EnemyWayPoints::rotationSpeed);
    t.Field("currentWayPoint", &EnemyWayPoints::currentWayPoint);
}

}  // namespace vx
