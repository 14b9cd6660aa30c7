#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/TransformListener.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace vx {

class PhysicsSync;
class Rigidbody;
struct BodyEntry;

// The physics world's record of one registered collider and its Bullet side. It listens to its
// object's transform, so a move (of the object or of anything above it) puts it on the sync's
// list; colliders nobody moved are not looked at again.
struct ColliderEntry final : TransformListener {
    Collider* collider = nullptr;
    PhysicsSync* sync = nullptr;
    bool controller = false;
    uint64_t serial = 0;
    size_t index = 0;
    Collider::WorldShape shape;  // as last built
    std::unique_ptr<btConvexShape> btShape;
    // Own Bullet object: static solids, triggers and character controllers. Solids of a body
    // live in its compound instead.
    std::unique_ptr<btCollisionObject> object;
    bool objectInWorld = false;
    BodyEntry* body = nullptr;
    Rigidbody* attached = nullptr;  // body this collider belongs to (triggers too)
    bool trigger = false;           // as attached
    int childIndex = -1;
    Vector3 localPosition;  // pose within the body
    Quaternion localRotation;
    bool badPoseLogged = false;
    bool queued = false;  // on the sync's list of colliders to look at again

    void TransformMoved(Transform& t) override;
};

}  // namespace vx
