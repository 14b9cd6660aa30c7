/*
 * Overwrites the segment's local rotation in every LateUpdate with two preset angles and the roll
 * of this object's parent.
 */
#include "game/enemies/BodyRotateSegmentEnemy.h"

#include "platform/render/Camera.h"

namespace vx {

void BodyRotateSegmentEnemy::LateUpdate() {
    if (!rotateSegment) return;
    // Without a parent there is no roll to keep.
    Transform* parent = transform()->parent();
    // Only the roll is taken from the parent: preset angles of 20 and 5 with a parent roll of 3
    // give {20, 5, 3}.
    const float roll = parent ? parent->localEulerAngles().z : 0;
    rotateSegment->SetLocalEulerAngles({segmentRotateDegree, segmentRotateDegreeY, roll});
}

VX_REFLECT(BodyRotateSegmentEnemy) {
    t.Field("rotateSegment", &BodyRotateSegmentEnemy::rotateSegment);
    t.Field("segmentRotateDegree", &BodyRotateSegmentEnemy::segmentRotateDegree);
    t.Field("segmentRotateDegreeY", &BodyRotateSegmentEnemy::segmentRotateDegreeY);
    t.Field("cam", &BodyRotateSegmentEnemy::cam);
    t.Field("orbitCameraComponent", &BodyRotateSegmentEnemy::orbitCameraComponent);
    t.Field("targetPlayer", &BodyRotateSegmentEnemy::targetPlayer);
    t.Field("damping", &BodyRotateSegmentEnemy::damping);
}

}  // namespace vx
