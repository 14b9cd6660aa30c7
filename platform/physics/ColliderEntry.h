#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace vx {

class Rigidbody;
class Transform;
struct BodyEntry;

// The physics world's record of one registered collider and its Bullet side.
struct ColliderEntry {
    Collider* collider = nullptr;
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

    // What the last sync was computed from: the collider's own settings and the local pose of
    // every transform up to the root. Comparing them is far cheaper than deriving world shapes,
    // which matters because every query syncs.
    struct Link {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    Collider::LocalShape local;
    std::vector<Link> chain;
    bool snapshotValid = false;

    bool Unchanged() const;
    void TakeSnapshot();
};

}  // namespace vx
