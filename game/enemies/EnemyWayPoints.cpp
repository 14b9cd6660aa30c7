#include "game/enemies/EnemyWayPoints.h"

#include "game/enemies/Enemy.h"

namespace vx {

void EnemyWayPoints::Update() {
    const int count = static_cast<int>(wayPointList.size());
    if (currentWayPoint < 0 || currentWayPoint >= count) return;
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
    Transform* self = transform();
    const float dt = engine().deltaTime();
    const Vector3 goal = targetWayPoint->position();
    const Vector3 toGoal = goal - self->position();
    if (toGoal != Vector3::zero()) {
        const Vector3 facing =
            Vector3::RotateTowards(self->forward(), toGoal, rotationSpeed * dt, 0.0f);
        self->SetRotation(Quaternion::LookRotation(facing));
    }
    self->SetPosition(Vector3::MoveTowards(self->position(), goal, static_cast<float>(speed) * dt));
    if (self->position() == goal) NextPoint();
}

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
