/*
 * Moves the boat round its list of points without end. Each frame turns it toward targetWayPoint,
 * steps it closer, and on arrival picks the next entry, wrapping at the end.
 */
#include "game/enemies/SpeedBoats.h"

namespace vx {

void SpeedBoats::Update() {
    const int count = static_cast<int>(wayPointList.size());
    if (count == 0) return;
    if (!targetWayPoint) {
        // An index set out of the loop's range starts it over rather than stalling the boat.
        if (currentWayPoint < 0 || currentWayPoint >= count) currentWayPoint = 0;
        targetWayPoint = wayPointList[static_cast<size_t>(currentWayPoint)];
        // A point that has gone away is passed over.
        if (!targetWayPoint) {
            // Skips one entry a frame and returns, so a list of nothing but empty entries costs
            // one check per frame instead of an endless search.
            currentWayPoint = (currentWayPoint + 1) % count;
            return;
        }
    }
    Transform* self = transform();
    const float dt = engine().deltaTime();
    const Vector3 goal = targetWayPoint->position();
    targetRotation = goal;
    const Vector3 facing =
        Vector3::RotateTowards(self->forward(), goal - self->position(), rotationSpeed * dt, 0.0f);
    // LookRotation needs a direction, so a zero vector leaves the rotation as it was.
    if (facing.sqrMagnitude() > 0) self->SetRotation(Quaternion::LookRotation(facing));
    self->SetPosition(Vector3::MoveTowards(self->position(), goal, speed * dt));
    // MoveTowards lands on the goal itself once the step covers what is left, so this equality is
    // reached.
    if (!(self->position() == goal)) return;
    // With three points, index 2 gives (2 + 1) % 3 = 0, back to the first.
    currentWayPoint = (currentWayPoint + 1) % count;
    targetWayPoint = wayPointList[static_cast<size_t>(currentWayPoint)];
}

VX_REFLECT(SpeedBoats) {
    t.Field("wayPointList", &SpeedBoats::wayPointList);
    t.Field("currentWayPoint", &SpeedBoats::currentWayPoint);
    t.Field("targetWayPoint", &SpeedBoats::targetWayPoint);
    t.Field("speed", &SpeedBoats::speed);
    t.Field("rotationSpeed", &SpeedBoats::rotationSpeed);
    t.Field("targetRotation", &SpeedBoats::targetRotation);
}

}  // namespace vx
