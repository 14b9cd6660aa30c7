/*
 * Answers ray, overlap and sweep queries against the Bullet world and maps what Bullet reports
 * back to colliders. The link is the user data: an object's user index tells its kind, and a
 * ColliderEntry hangs on the object itself or, for a body, on its shape or the compound's child
 * shapes. Bullet's callbacks first filter whole objects and then single colliders, because one
 * body can hold colliders of different layers. Nothing here brings moved transforms into Bullet,
 * so the world must be in step before a query is made.
 */
#include "platform/physics/PhysicsQuery.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/Core.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletObjects.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderEntry.h"
#include "platform/physics/Rigidbody.h"

namespace vx {

namespace {

// The range check comes first because shifting a 32-bit value by 32 or more, or by a negative
// count, is undefined. The mask is shifted as unsigned so that one with its top bit set brings in
// zeros: mask 4 gives 1 for layer 2 and 0 for layer 3.
bool Accepts(const ColliderEntry& e, int layerMask, bool triggers) {
    const int layer = e.collider->gameObject()->layer;
    if (layer < 0 || layer > 31) return false;
    if (((static_cast<uint32_t>(layerMask) >> layer) & 1u) == 0) return false;
    return triggers || !e.trigger;
}

// Expects a unit dir, or the point would not lie at the given distance. The transform is the
// body's when there is one, so a hit on a child collider reports the object that carries the body.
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

    // The child index matters only for compounds, so callers may pass -1 for anything else. The
    // result is null for an unknown kind of object, an index out of range or a shape without a
    // collider, and must be checked before use.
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
    bool Proxy(btBroadphaseProxy* p) const {
        const auto* obj = static_cast<const btCollisionObject*>(p->m_clientObject);
        if (obj->getUserIndex() == kColliderObject)
            return Accepts(*static_cast<const ColliderEntry*>(obj->getUserPointer()), mask,
                           triggers);
        // A body passes untested, since the layer and trigger state belong to its colliders; the
        // callback checks those one by one later.
        return obj->getUserIndex() == kBodyObject;
    }
};

// Rays take their candidates from the broadphase and their answers from the exact shapes.
struct RayCast : btBroadphaseRayCallback {
    // The broadphase sees the ray this much thicker: an object's box can be rounded a hair inside
    // its shape, and a ray along a face must still reach the exact test.
    static constexpr btScalar kSlack = 1e-3f;

    struct Hit {
        float distance;
        Vector3 normal;
        const ColliderEntry* entry;
        // Nearest first; at equal distances the older collider.
        bool operator<(const Hit& o) const {
            return distance != o.distance ? distance < o.distance : entry->serial < o.entry->serial;
        }
    };
    RayFilter filter;
    bool all;
    Vector3 origin, dir;
    float length;
    btVector3 from, to;
    std::vector<Hit> hits;  // all hits
    std::optional<Hit> nearest;

    RayCast(RayFilter f, bool allHits, Vector3 o, Vector3 d, float len)
        : filter(f),
          all(allHits),
          origin(o),
          dir(d),
          length(len),
          from(ToBt(o)),
          to(ToBt(o + d * len)) {
        // The broadphase walks its tree with these, set up as Bullet's own ray test does.
        const btVector3 unit = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // A zero component would divide by zero, so it gets a huge inverse instead. A ray
            // along -x gives the inverses -1, BT_LARGE_FLOAT, BT_LARGE_FLOAT and the signs 1, 0,
            // 0.
            m_rayDirectionInverse[i] = unit[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / unit[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // For a unit vector this is the length of the ray, the limit beyond which the tree walk
        // drops boxes.
        m_lambda_max = unit.dot(to - from);
    }
    void Run(btBroadphaseInterface& broadphase) {
        broadphase.rayTest(from, to, *this, btVector3(-kSlack, -kSlack, -kSlack),
                           btVector3(kSlack, kSlack, kSlack));
    }
    // Candidates do not arrive in order of distance, so an early hit never ends the search or
    // shortens the ray.
    bool process(const btBroadphaseProxy* p) override {
        const auto* obj = static_cast<const btCollisionObject*>(p->m_clientObject);
        const int kind = obj->getUserIndex();
        const btCollisionShape* shape = obj->getCollisionShape();
        if (kind == kColliderObject || (kind == kBodyObject && !shape->isCompound())) {
            Try(RayFilter::Resolve(obj, -1), obj->getWorldTransform());
        } else if (kind == kBodyObject) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            // A body's children share one broadphase box, so each is tried; the body's pose times
            // the child's own gives the collider's world pose.
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                Try(RayFilter::Resolve(obj, i),
                    obj->getWorldTransform() * compound->getChildTransform(i));
        }
        return true;
    }
    void Try(const ColliderEntry* e, const btTransform& pose) {
        if (!e || !Accepts(*e, filter.mask, filter.triggers)) return;
        Hit h{0, {}, e};
        // The candidate came from a loose box test, so the ray may still miss the shape or enter
        // it past its own end. The size comes from the entry but the pose from Bullet, which is
        // where a simulated body really is.
        if (!RayIntoShape(e->shape, pose, origin, dir, h.distance, h.normal) || h.distance > length)
            return;
        if (all)
            hits.push_back(h);
        else if (!nearest || h < *nearest)
            nearest = h;
    }
};

// Collects the colliders in contact with one object. Bullet reports contact points, not pairs, so
// the same entry can be added several times, and in no useful order.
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
        // Bullet may put the tested object on either side of the pair. The wrapper's shape is the
        // child actually touched, so for a compound its user pointer already names the right
        // collider.
        const btCollisionObjectWrapper* other = a->getCollisionObject() == self ? b : a;
        const auto* e =
            static_cast<const ColliderEntry*>(other->getCollisionShape()->getUserPointer());
        if (!e || (filter && !Accepts(*e, filter->mask, filter->triggers))) return 0;
        found.push_back(e);
        return 0;
    }
};

// Keeps the nearest solid hit of a sweep. Triggers and colliders on the moving object itself are
// skipped, the latter because the sweep starts inside them; colliders on its child objects do
// count.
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
        // For a compound Bullet stores the child's index in the triangle index.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderEntry* e = RayFilter::Resolve(r.m_hitCollisionObject, child);
        // Returning the old fraction makes a skipped hit leave no trace: with a wall found at 0.6,
        // a trigger at 0.3 leaves the limit at 0.6, and another wall at 0.4 can still replace the
        // first.
        if (Skip(e) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        hitEntry = e;
        // A normal in the object's own frame needs only the rotation, as a direction has no
        // position.
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        point = r.m_hitPointLocal;
        m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
};

}  // namespace

PhysicsQuery::PhysicsQuery(btCollisionWorld& world, btBroadphaseInterface& broadphase)
    : world_(world), broadphase_(broadphase) {}

// The longest ray that can still matter from this origin, so that an infinite maxDistance becomes
// a finite end point. Each axis takes the farther side of the broadphase box: with corners (-10,
// 0, -10) and (10, 5, 10) and the origin at zero, that is (10, 5, 10), length 15, plus a margin of
// 1.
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
    // The negated comparison also turns away a NaN distance, which maxDistance <= 0 would let
    // through. On this and every other false return, hit is left untouched.
    if (!Finite(origin) || !Finite(dir) || dir == Vector3::zero() || !(maxDistance > 0))
        return false;
    RayCast cast({layerMask, triggers}, false, origin, dir,
                 std::min(maxDistance, RayReach(origin)));
    cast.Run(broadphase_);
    if (!cast.nearest) return false;
    const auto& h = *cast.nearest;
    hit = MakeHit(*h.entry, origin, dir, h.distance, h.normal);
    return true;
}

std::vector<RaycastHit> PhysicsQuery::RaycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, int layerMask, bool triggers) {
    std::vector<RaycastHit> out;
    const Vector3 dir = direction.normalized();
    if (!Finite(origin) || !Finite(dir) || dir == Vector3::zero() || !(maxDistance > 0)) return out;
    RayCast cast({layerMask, triggers}, true, origin, dir, std::min(maxDistance, RayReach(origin)));
    cast.Run(broadphase_);
    std::sort(cast.hits.begin(), cast.hits.end());
    out.reserve(cast.hits.size());
    for (const auto& h : cast.hits)
        out.push_back(MakeHit(*h.entry, origin, dir, h.distance, h.normal));
    return out;
}

std::vector<Collider*> PhysicsQuery::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   bool triggers) {
    std::vector<Collider*> out;
    if (!Finite(center) || !(radius > 0) || !std::isfinite(radius)) return out;
    btSphereShape sphere(radius);
    // The probe is never added to the world; it only lends contactTest a shape and a pose, and
    // both it and the sphere must outlive that call.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    const RayFilter filter{layerMask, triggers};
    ContactCallback cb(&probe, &filter);
    world_.contactTest(&probe, cb);
    // Sorting by serial puts repeats of one entry side by side, as std::unique needs, and fixes
    // the order: contacts B, A, B come out as A, B, the older first.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->serial < b->serial; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    for (const ColliderEntry* e : cb.found) out.push_back(e->collider);
    return out;
}

bool PhysicsQuery::Sweep(const Collider& self, Vector3 motion, PhysicsWorld::SweepHit& hit) {
    const float length = motion.magnitude();
    if (!Finite(motion) || length <= 0) return false;
    // Taken from the transform, not from the world's record, so each leg of
    // CharacterController::Move starts where the one before it ended.
    const Collider::WorldShape shape = self.worldShape();
    if (!shape.finite()) return false;
    const std::unique_ptr<btConvexShape> cast = MakeShape(shape);
    if (!cast) return false;
    // Both ends share one rotation, so the shape slides without turning.
    const btTransform from = ToBt(shape.position, shape.rotation);
    const btTransform to = ToBt(shape.position + motion, shape.rotation);
    SweepCallback cb;
    cb.self = self.gameObject();
    world_.convexSweepTest(cast.get(), from, to, cb);
    if (!cb.hitEntry) return false;
    // The fraction is a share of the whole motion: 0.25 of a sweep 2 units long is a distance of
    // 0.5.
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * length;
    hit.point = FromBt(cb.point);
    hit.normal = FromBt(cb.normal).normalized();
    // The normal must face against the motion, because Move tells ground from ceiling by its sign.
    // Falling along (0, -1, 0) with a reported normal of (0, -1, 0) gives a dot of 1, and the flip
    // makes it (0, 1, 0), which is ground.
    if (Vector3::Dot(hit.normal, motion) > 0) hit.normal = -hit.normal;
    hit.collider = cb.hitEntry->collider;
    return true;
}

// The null filter lets in every layer as well as triggers. Unlike OverlapSphere, this returns the
// raw list, so an entry may appear more than once and the order means nothing.
std::vector<const ColliderEntry*> PhysicsQuery::Touching(btCollisionObject& object) {
    ContactCallback cb(&object, nullptr);
    world_.contactTest(&object, cb);
    return std::move(cb.found);
}

}  // namespace vx
