/*
 * Turns a transform change into a place on the sync's list, leaving the shape itself unread here.
 */
#include "platform/physics/ColliderEntry.h"

#include "platform/physics/PhysicsSync.h"

namespace vx {

void ColliderEntry::TransformMoved(Transform&) {
    sync->Queue(*this);
}

}  // namespace vx
