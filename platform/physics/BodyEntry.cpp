/*
 * Hands a moved body to its PhysicsSync, whose pointer must already be set.
 */
#include "platform/physics/BodyEntry.h"

#include "platform/physics/PhysicsSync.h"

namespace vx {

void BodyEntry::TransformMoved(Transform&) {
    sync->Queue(*this);
}

}  // namespace vx
