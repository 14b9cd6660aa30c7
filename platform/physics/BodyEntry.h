#pragma once
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btVector3.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/TransformListener.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace vx {

class PhysicsSync;
class Rigidbody;
struct ColliderEntry;

// The physics world's record of one registered rigid body and its Bullet side. Like a
// collider's, it listens to its object's transform: a body that game code moves is put on the
// sync's list.
struct BodyEntry final : TransformListener {
    Rigidbody* rb = nullptr;
    PhysicsSync* sync = nullptr;
    size_t index = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // stands in while the body has no solid shape
    std::vector<ColliderEntry*> members;
    ColliderEntry* direct = nullptr;  // the member used as the body's shape, without compound
    bool inWorld = false;
    bool dirty = true;
    float mass = 1;
    bool kinematic = false;
    bool gravity = true;
    btVector3 linearFactor{1, 1, 1};
    btVector3 angularFactor{1, 1, 1};
    Vector3 writtenPosition;  // transform pose as the world last left it
    Quaternion writtenRotation;
    bool massLogged = false;
    bool poseLogged = false;
    bool queued = false;  // on the sync's list of bodies whose pose to take again

    void TransformMoved(Transform& t) override;
};

}  // namespace vx
