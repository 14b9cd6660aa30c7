#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Core.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletObjects.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderEntry.h"
#include "platform/physics/PhysicsSync.h"
#include "platform/physics/Rigidbody.h"

namespace vx {

// Which colliders a query sees, shared by the ray, contact and sweep callbacks.
struct PhysicsWorld::RayFilter {
    const PhysicsWorld* world;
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
            return world->Accepts(*static_cast<const ColliderEntry*>(obj->getUserPointer()), mask,
                                  triggers);
        return obj->getUserIndex() == kBodyObject;
    }
};

struct PhysicsWorld::RayCallback : btCollisionWorld::RayResultCallback {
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
        if (!e || !filter.world->Accepts(*e, filter.mask, filter.triggers))
            return m_closestHitFraction;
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

struct PhysicsWorld::ContactCallback : btCollisionWorld::ContactResultCallback {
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
        if (!e || (filter && !filter->world->Accepts(*e, filter->mask, filter->triggers))) return 0;
        found.push_back(e);
        return 0;
    }
};

struct PhysicsWorld::SweepCallback : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld* world;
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

// ---------------------------------------------------------------- set-up

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())),
      sync_(std::make_unique<PhysicsSync>(*world_, colliders_, bodies_)) {
    world_->setGravity(ToBt(gravity_));
    // Static shapes sleep and get their boxes refreshed here when they move.
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Components have normally left already; any that did not are gone with their objects, so
    // only the Bullet side is taken apart here.
    for (auto& e : colliders_)
        if (e->objectInWorld) world_->removeCollisionObject(e->object.get());
    for (auto& b : bodies_)
        if (b->inWorld) world_->removeRigidBody(b->body.get());
    colliders_.clear();
    bodies_.clear();
}

void PhysicsWorld::SetGravity(Vector3 g) {
    if (!Finite(g)) {
        if (engine_) engine_->log().Write("Physics: non-finite gravity ignored");
        return;
    }
    gravity_ = g;
    world_->setGravity(ToBt(g));
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Add(Collider* c) {
    if (!c || c->entry_ || c->localShape().type == Collider::ShapeType::None) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = c;
    e->controller = dynamic_cast<CharacterController*>(c) != nullptr;
    e->serial = nextSerial_++;
    e->index = colliders_.size();
    c->entry_ = e.get();
    colliders_.push_back(std::move(e));
    sync_->Attach(*colliders_.back());
    sync_->StructureChanged();
}

void PhysicsWorld::Remove(Collider* c) {
    if (!c || !c->entry_) return;
    auto* e = static_cast<ColliderEntry*>(c->entry_);
    sync_->Detach(*e);
    const uint64_t serial = e->serial;
    for (auto it = overlaps_.begin(); it != overlaps_.end();)
        it = (it->first == serial || it->second == serial) ? overlaps_.erase(it) : std::next(it);
    c->entry_ = nullptr;
    const size_t i = e->index;
    std::swap(colliders_[i], colliders_.back());
    colliders_[i]->index = i;
    colliders_.pop_back();
    sync_->StructureChanged();
}

void PhysicsWorld::Add(Rigidbody* rb) {
    if (!rb || rb->entry_) return;
    auto b = std::make_unique<BodyEntry>();
    b->rb = rb;
    b->index = bodies_.size();
    b->placeholder = std::make_unique<btSphereShape>(0.5f);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->placeholder.get());
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserIndex(kBodyObject);
    b->body->setUserPointer(b.get());
    const btTransform pose = ToBt(rb->transform()->position(), rb->transform()->rotation());
    b->body->setWorldTransform(pose);
    b->body->setInterpolationWorldTransform(pose);
    b->body->setLinearVelocity(ToBt(rb->velocity_));
    b->body->setAngularVelocity(ToBt(rb->angularVelocity_));
    rb->entry_ = b.get();
    rb->body_ = b->body.get();
    bodies_.push_back(std::move(b));
    sync_->StructureChanged();
}

void PhysicsWorld::Remove(Rigidbody* rb) {
    if (!rb || !rb->entry_) return;
    auto* b = static_cast<BodyEntry*>(rb->entry_);
    rb->velocity_ = FromBt(b->body->getLinearVelocity());
    rb->angularVelocity_ = FromBt(b->body->getAngularVelocity());
    if (b->inWorld) world_->removeRigidBody(b->body.get());
    b->inWorld = false;
    // Former members and triggers go back to static until the attachments are recomputed.
    for (auto& e : colliders_) {
        if (e->body == b) {
            e->body = nullptr;
            e->childIndex = -1;
            e->btShape.reset();
        }
        if (e->attached == rb) e->attached = nullptr;
    }
    rb->entry_ = nullptr;
    rb->body_ = nullptr;
    const size_t i = b->index;
    std::swap(bodies_[i], bodies_.back());
    bodies_[i]->index = i;
    bodies_.pop_back();
    sync_->StructureChanged();
}

void PhysicsWorld::Moved(Collider* c) {
    if (c && c->entry_) sync_->SyncCollider(*static_cast<ColliderEntry*>(c->entry_));
}

// ---------------------------------------------------------------- synchronisation

void PhysicsWorld::SyncTransforms() {
    sync_->Sync(true);
}

void PhysicsWorld::Prepare() {
    sync_->Prepare(autoSyncTransforms);
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::ApplyForces(BodyEntry& b, float dt) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    const float invMass = 1.0f / b.mass;
    btVector3 v =
        body.getLinearVelocity() +
        (ToBt(rb.impulse_) * invMass + ToBt(rb.velocityChange_) + ToBt(rb.acceleration_) * dt) *
            body.getLinearFactor();
    btVector3 w = body.getAngularVelocity() +
                  (body.getInvInertiaTensorWorld() * ToBt(rb.angularImpulse_) +
                   ToBt(rb.angularVelocityChange_) + ToBt(rb.angularAcceleration_) * dt) *
                      body.getAngularFactor();
    if (rb.drag > 0) v *= 1.0f / (1.0f + dt * rb.drag);
    if (rb.angularDrag > 0) w *= 1.0f / (1.0f + dt * rb.angularDrag);
    body.setLinearVelocity(v);
    body.setAngularVelocity(w);
    body.applyCentralForce(ToBt(rb.force_));
    body.applyTorque(ToBt(rb.torque_));
    rb.ClearPending();
}

void PhysicsWorld::WriteBack(BodyEntry& b) {
    Transform* t = b.rb->transform();
    const btTransform& pose = b.body->getWorldTransform();
    t->SetPosition(FromBt(pose.getOrigin()));
    t->SetRotation(FromBt(pose.getRotation()).normalized());
    b.writtenPosition = t->position();
    b.writtenRotation = t->rotation();
    world_->updateSingleAabb(b.body.get());
}

void PhysicsWorld::FixedStep(float dt) {
    sync_->Sync(true);
    for (auto& b : bodies_) {
        if (b->inWorld && !b->kinematic)
            ApplyForces(*b, dt);
        else
            b->rb->ClearPending();
    }
    world_->stepSimulation(dt, 0, dt);
    for (auto& b : bodies_)
        if (b->inWorld && !b->kinematic) WriteBack(*b);
    // Triggers riding on bodies moved with them.
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i]->attached && colliders_[i]->object) sync_->SyncCollider(*colliders_[i]);
    NotifyTriggers();
}

void PhysicsWorld::NotifyTriggers() {
    struct Entry {
        std::pair<uint64_t, uint64_t> key;
        Collider* trigger;
        uint64_t triggerSerial;
        Collider* other;
        uint64_t otherSerial;
    };
    std::set<std::pair<uint64_t, uint64_t>> now;
    std::vector<Entry> fresh;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        const ColliderEntry& t = *colliders_[i];
        if (!t.trigger || !t.objectInWorld) continue;
        ContactCallback cb(t.object.get(), nullptr);
        world_->contactTest(t.object.get(), cb);
        for (const ColliderEntry* o : cb.found) {
            if (o == &t) continue;
            if (!t.attached && !o->attached && !t.controller && !o->controller) continue;
            if (t.attached && t.attached == o->attached) continue;
            const auto key = std::minmax(t.serial, o->serial);
            if (!now.insert(key).second || overlaps_.count(key)) continue;
            fresh.push_back({key, t.collider, t.serial, o->collider, o->serial});
        }
    }
    overlaps_ = std::move(now);
    std::sort(fresh.begin(), fresh.end(),
              [](const Entry& x, const Entry& y) { return x.key < y.key; });

    auto live = [](Collider* c, uint64_t serial) {
        return c->entry_ && static_cast<ColliderEntry*>(c->entry_)->serial == serial;
    };
    auto tell = [](Collider* self, Collider* other) {
        GameObject* own = self->gameObject();
        Rigidbody* rb = static_cast<ColliderEntry*>(self->entry_)->attached;
        GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
        for (GameObject* g : {own, bodyObject == own ? nullptr : bodyObject}) {
            if (!g) continue;
            for (Component* c : g->GetComponents<Component>())
                if (g->activeInHierarchy()) c->OnTriggerEnter(other);
        }
    };
    for (const Entry& n : fresh) {
        if (!live(n.trigger, n.triggerSerial) || !live(n.other, n.otherSerial)) continue;
        tell(n.trigger, n.other);
        if (!live(n.trigger, n.triggerSerial) || !live(n.other, n.otherSerial)) continue;
        tell(n.other, n.trigger);
    }
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::UseTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                   : q == QueryTriggerInteraction::Collide;
}

bool PhysicsWorld::Accepts(const ColliderEntry& e, int layerMask, bool triggers) const {
    const int layer = e.collider->gameObject()->layer;
    if (layer < 0 || layer > 31) return false;
    if (((static_cast<uint32_t>(layerMask) >> layer) & 1u) == 0) return false;
    return triggers || !e.trigger;
}

float PhysicsWorld::RayReach(Vector3 origin) const {
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    const btVector3 o = ToBt(origin);
    const btVector3 far(std::max(std::fabs(o.x() - lo.x()), std::fabs(o.x() - hi.x())),
                        std::max(std::fabs(o.y() - lo.y()), std::fabs(o.y() - hi.y())),
                        std::max(std::fabs(o.z() - lo.z()), std::fabs(o.z() - hi.z())));
    return static_cast<float>(far.length()) + 1.0f;
}

RaycastHit PhysicsWorld::MakeHit(const ColliderEntry& e, Vector3 origin, Vector3 dir,
                                 float distance, Vector3 normal) const {
    RaycastHit h;
    h.distance = distance;
    h.point = origin + dir * distance;
    h.normal = normal.normalized();
    h.collider = e.collider;
    h.rigidbody = e.attached;
    h.transform = e.attached ? e.attached->transform() : e.collider->transform();
    return h;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
    Prepare();
    const Vector3 dir = direction.normalized();
    if (!Finite(origin) || !Finite(dir) || dir == Vector3::zero() || !(maxDistance > 0))
        return false;
    const float length = std::min(maxDistance, RayReach(origin));
    RayCallback cb({this, layerMask, UseTriggers(triggers)}, false, origin, dir, length);
    world_->rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
    if (cb.hits.empty()) return false;
    const auto& h = cb.hits[0];
    hit = MakeHit(*h.entry, origin, dir, h.fraction * length, FromBt(h.normal));
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    Prepare();
    std::vector<RaycastHit> out;
    const Vector3 dir = direction.normalized();
    if (!Finite(origin) || !Finite(dir) || dir == Vector3::zero() || !(maxDistance > 0)) return out;
    const float length = std::min(maxDistance, RayReach(origin));
    RayCallback cb({this, layerMask, UseTriggers(triggers)}, true, origin, dir, length);
    world_->rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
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

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    Prepare();
    std::vector<Collider*> out;
    if (!Finite(center) || !(radius > 0) || !std::isfinite(radius)) return out;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    const RayFilter filter{this, layerMask, UseTriggers(triggers)};
    ContactCallback cb(&probe, &filter);
    world_->contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->serial < b->serial; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    for (const ColliderEntry* e : cb.found) out.push_back(e->collider);
    return out;
}

bool PhysicsWorld::Sweep(const Collider& self, Vector3 motion, SweepHit& hit) {
    Prepare();
    const float length = motion.magnitude();
    if (!Finite(motion) || length <= 0) return false;
    const Collider::WorldShape shape = self.worldShape();
    if (!shape.finite()) return false;
    const std::unique_ptr<btConvexShape> cast = MakeShape(shape);
    if (!cast) return false;
    const btTransform from = ToBt(shape.position, shape.rotation);
    const btTransform to = ToBt(shape.position + motion, shape.rotation);
    SweepCallback cb;
    cb.world = this;
    cb.self = self.gameObject();
    world_->convexSweepTest(cast.get(), from, to, cb);
    if (!cb.hitEntry) return false;
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * length;
    hit.point = FromBt(cb.point);
    hit.normal = FromBt(cb.normal).normalized();
    if (Vector3::Dot(hit.normal, motion) > 0) hit.normal = -hit.normal;
    hit.collider = cb.hitEntry->collider;
    return true;
}

}  // namespace vx
