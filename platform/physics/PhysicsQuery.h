#pragma once
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionObject;
class btCollisionWorld;

namespace vx {

class Collider;
struct ColliderEntry;

// The physics world's questions to Bullet: rays, sphere overlaps, shape sweeps and the contacts
// of one object, answered with the colliders behind Bullet's objects. They see the world as the
// last sync left it; `triggers` tells whether trigger colliders count. Rays take their candidates
// from Bullet's broadphase and meet the exact shapes (BulletShapes.h); the closest hit is the
// first of the all-hits order.
class PhysicsQuery {
  public:
    PhysicsQuery(btCollisionWorld& world, btBroadphaseInterface& broadphase);
    PhysicsQuery(const PhysicsQuery&) = delete;
    PhysicsQuery& operator=(const PhysicsQuery&) = delete;

    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                 int layerMask, bool triggers);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                       int layerMask, bool triggers);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask,
                                         bool triggers);
    bool Sweep(const Collider& self, Vector3 motion, PhysicsWorld::SweepHit& hit);
    // Every collider whose shape touches `object`'s, as Bullet reports them (repeats included).
    std::vector<const ColliderEntry*> Touching(btCollisionObject& object);

  private:
    float RayReach(Vector3 origin) const;

    btCollisionWorld& world_;
    btBroadphaseInterface& broadphase_;
};

}  // namespace vx
