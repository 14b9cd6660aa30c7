#include "platform/physics/PhysicsQuery.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/core/Core.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletObjects.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderEntry.h"
#include "platform/physics/Rigidbody.h"

namespace vx {

namespace {

bool Accepts(const ColliderEntry& e, int layerMask, bool triggers) {
    const int layer = e.collider->gameObject()->layer;
    if (layer < 0 || layer > 31) return false;
    if (((static_cast<uint32_t>(layerMask) >> layer) & 1u) == 0) return false;
    return triggers || !e.trigger;
}

RaycastHit MakeHit(const ColliderEntry& e, Vector3 origin, Vector3 dir, float distance,
                   Vector3 normal) {
    RaycastHit h;
    h.distance = distance;
    h.point = origin + dir * distance;
    h.normal = normal.normalized();
    h.collider = e.collider;
    h.rigidbody = e.attached;
    h.transform = e.attached ? e.attached->transform() : e.collider->transform();
    return h;
}

// Which colliders a query sees, shared by the ray, contact and sweep callbacks.
struct RayFilter {
    int mask;
    bool triggers;

    static const ColliderEntry* Resolve(const btCollisionObject* obj, int child) {
        if (obj->getUserIndex() == kColliderObject)
            return static_cast<const ColliderEntry*>(obj->getUserPointer());
        if (obj->getUserIndex() != kBodyObject) return nullptr;
        const btCollisionShape* shape = obj->getCollisionShape();
        if (!shape->isCompound())  // a lone collider at the body's origin, or the placeholder
            return static_cast<const ColliderEntry*>(shape->getUserPointer());
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (child < 0 || child >= compound->getNumChildShapes()) return nullptr;
        return static_cast<const ColliderEntry*>(compound->getChildShape(child)->getUserPointer());
    }
    // World pose of the shape behind a result: the object's, or the compound child's.
    static btTransform Pose(const btCollisionObject* obj, int child) {
        const btCollisionShape* shape = obj->getCollisionShape();
        if (obj->getUserIndex() == kBodyObject && shape->isCompound() && child >= 0)
            return obj->getWorldTransform() *
                   static_cast<const btCompoundShape*>(shape)->getChildTransform(child);
        return obj->getWorldTransform();
    }
    bool Proxy(btBroadphaseProxy* p) const {
        const auto* obj = static_cast<const btCollisionObject*>(p->m_clientObject);
        if (obj->getUserIndex() == kColliderObject)
            return Accepts(*static_cast<const ColliderEntry*>(obj->getUserPointer()), mask,
                           triggers);
        return obj->getUserIndex() == kBodyObject;
    }
};

struct RayCallback : btCollisionWorld::RayResultCallback {
    struct Hit {
        float fraction;
        btVector3 normal;
        const ColliderEntry* entry;
    };
    RayFilter filter;
    bool all;
    Vector3 origin, dir;
    float length;
    std::vector<Hit> hits;

    RayCallback(RayFilter f, bool allHits, Vector3 o, Vector3 d, float len)
        : filter(f), all(allHits), origin(o), dir(d), length(len) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Proxy(p); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderEntry* e = RayFilter::Resolve(r.m_collisionObject, child);
        if (!e || !Accepts(*e, filter.mask, filter.triggers)) return m_closestHitFraction;
        Hit h{static_cast<float>(r.m_hitFraction),
              normalInWorld
                  ? r.m_hitNormalLocal
                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal,
              e};
        float exact;
        Vector3 normal;
        if (RayIntoShape(e->shape, RayFilter::Pose(r.m_collisionObject, child), origin, dir, exact,
                         normal) &&
            std::fabs(exact - h.fraction * length) <= 0.05f + 0.01f * exact) {
            h.fraction = exact / length;
            h.normal = ToBt(normal);
        }
        if (all) {
            hits.push_back(h);
            return m_closestHitFraction;
        }
        if (hits.empty() || h.fraction < hits[0].fraction) hits.assign(1, h);
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;
    }
};

struct ContactCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    const RayFilter* filter;  // null: everything
    std::vector<const ColliderEntry*> found;

    ContactCallback(const btCollisionObject* s, const RayFilter* f) : self(s), filter(f) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return !filter || filter->Proxy(p); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Closest-point tests also report near misses.
        if (cp.getDistance() > 0) return 0;
        const btCollisionObjectWrapper* other = a->getCollisionObject() == self ? b : a;
        const auto* e =
            static_cast<const ColliderEntry*>(other->getCollisionShape()->getUserPointer());
        if (!e || (filter && !Accepts(*e, filter->mask, filter->triggers))) return 0;
        found.push_back(e);
        return 0;
    }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const GameObject* self;
    const ColliderEntry* hitEntry = nullptr;
    btVector3 normal, point;

    bool Skip(const ColliderEntry* e) const {
        return !e || e->trigger || e->collider->gameObject() == self;
    }
    bool needsCollision(btBroadphaseProxy* p) const override {
        const auto* obj = static_cast<const btCollisionObject*>(p->m_clientObject);
        if (obj->getUserIndex() == kColliderObject)
            return !Skip(static_cast<const ColliderEntry*>(obj->getUserPointer()));
        return obj->getUserIndex() == kBodyObject;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderEntry* e = RayFilter::Resolve(r.m_hitCollisionObject, child);
        if (Skip(e) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        hitEntry = e;
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        point = r.m_hitPointLocal;
        m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
};

}  // namespace

PhysicsQuery::PhysicsQuery(btCollisionWorld& world, const btBroadphaseInterface& broadphase)
    : world_(world), broadphase_(broadphase) {}

float PhysicsQuery::RayReach(Vector3 origin) const {
    btVector3 lo, hi;
    broadphase_.getBroadphaseAabb(lo, hi);
    const btVector3 o = ToBt(origin);
    const btVector3 far(std::max(std::fabs(o.x() - lo.x()), std::fabs(o.x() - hi.x())),
                        std::max(std::fabs(o.y() - lo.y()), std::fabs(o.y() - hi.y())),
                        std::max(std::fabs(o.z() - lo.z()), std::fabs(o.z() - hi.z())));
    return static_cast<float>(far.length()) + 1.0f;
}

bool PhysicsQuery::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask, bool triggers) {
    const Vector3 dir = direction.normalized();
    if (!Finite(origin) || !Finite(dir) || dir == Vector3::zero() || !(maxDistance > 0))
        return false;
    const float length = std::min(maxDistance, RayReach(origin));
    RayCallback cb({layerMask, triggers}, false, origin, dir, length);
    world_.rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
    if (cb.hits.empty()) return false;
    const auto& h = cb.hits[0];
    hit = MakeHit(*h.entry, origin, dir, h.fraction * length, FromBt(h.normal));
    return true;
}

std::vector<RaycastHit> PhysicsQuery::RaycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, int layerMask, bool triggers) {
    std::vector<RaycastHit> out;
    const Vector3 dir = direction.normalized();
    if (!Finite(origin) || !Finite(dir) || dir == Vector3::zero() || !(maxDistance > 0)) return out;
    const float length = std::min(maxDistance, RayReach(origin));
    RayCallback cb({layerMask, triggers}, true, origin, dir, length);
    world_.rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const RayCallback::Hit& a, const RayCallback::Hit& b) {
                  return a.fraction != b.fraction ? a.fraction < b.fraction
                                                  : a.entry->serial < b.entry->serial;
              });
    out.reserve(cb.hits.size());
    for (const auto& h : cb.hits)
        out.push_back(MakeHit(*h.entry, origin, dir, h.fraction * length, FromBt(h.normal)));
    return out;
}

std::vector<Collider*> PhysicsQuery::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   bool triggers) {
    std::vector<Collider*> out;
    if (!Finite(center) || !(radius > 0) || !std::isfinite(radius)) return out;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    const RayFilter filter{layerMask, triggers};
    ContactCallback cb(&probe, &filter);
    world_.contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->serial < b->serial; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    for (const ColliderEntry* e : cb.found) out.push_back(e->collider);
    return out;
}

bool PhysicsQuery::Sweep(const Collider& self, Vector3 motion, PhysicsWorld::SweepHit& hit) {
    const float length = motion.magnitude();
    if (!Finite(motion) || length <= 0) return false;
    const Collider::WorldShape shape = self.worldShape();
    if (!shape.finite()) return false;
    const std::unique_ptr<btConvexShape> cast = MakeShape(shape);
    if (!cast) return false;
    const btTransform from = ToBt(shape.position, shape.rotation);
    const btTransform to = ToBt(shape.position + motion, shape.rotation);
    SweepCallback cb;
    cb.self = self.gameObject();
    world_.convexSweepTest(cast.get(), from, to, cb);
    if (!cb.hitEntry) return false;
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * length;
    hit.point = FromBt(cb.point);
    hit.normal = FromBt(cb.normal).normalized();
    if (Vector3::Dot(hit.normal, motion) > 0) hit.normal = -hit.normal;
    hit.collider = cb.hitEntry->collider;
    return true;
}

std::vector<const ColliderEntry*> PhysicsQuery::Touching(btCollisionObject& object) {
    ContactCallback cb(&object, nullptr);
    world_.contactTest(&object, cb);
    return std::move(cb.found);
}

}  // namespace vx
