#pragma once
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btVector3.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace vx {

class Rigidbody;
struct ColliderEntry;

// The physics world's record of one registered rigid body and its Bullet side.
struct BodyEntry {
    Rigidbody* rb = nullptr;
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
};

}  // namespace vx
