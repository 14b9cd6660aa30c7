/*
 * Owns the Bullet world and the tables of collider and body entries, and sets the order of a
 * physics step. Add and Remove tie an entry to its component and its transform's notices, and
 * leave most of the Bullet work to the sync. FixedStep brings Bullet up to date, applies pending
 * forces, steps, writes the poses back to the transforms, moves the riding triggers and then
 * reports new overlaps. Queries all pass through Query(), which first lets the sync catch up.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/Core.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletObjects.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderEntry.h"
#include "platform/physics/PhysicsQuery.h"
#include "platform/physics/PhysicsSync.h"
#include "platform/physics/Rigidbody.h"

namespace vx {

// ---------------------------------------------------------------- set-up

namespace {
// Bullet's default pools hold 4,096 contact manifolds and as many pair algorithms, laid out when
// the world is made: longer than a level's whole load here, for scenes that touch a few dozen.
// Past the pools Bullet allocates as it goes.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}
}  // namespace

// Bullet's world keeps plain pointers to the configuration, dispatcher, broadphase and solver, so
// these have to outlive it. The sync likewise refers to the two tables here rather than copying
// them.
PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())),
      sync_(std::make_unique<PhysicsSync>(*world_, colliders_, bodies_)),
      query_(std::make_unique<PhysicsQuery>(*world_, *broadphase_)) {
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
    // Entries own their Bullet objects, so they are freed only after the world has let go of them.
    colliders_.clear();
    bodies_.clear();
}

void PhysicsWorld::SetGravity(Vector3 g) {
    if (!Finite(g)) {
        if (engine_) engine_->log().Write("Physics: non-finite gravity ignored");
        return;
    }
    gravity_ = g;
    // Bullet passes the new value on to its dynamic bodies, except those flagged to ignore world
    // gravity, so bodies with useGravity off keep zero.
    world_->setGravity(ToBt(g));
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Add(Collider* c) {
    if (!c || c->entry_ || c->localShape().type == Collider::ShapeType::None) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = c;
    e->controller = dynamic_cast<CharacterController*>(c) != nullptr;
    e->serial = nextSerial_++;
    // Always the entry's place in the table: Remove uses it to find the slot, and the sync sorts
    // its queue by it.
    e->index = colliders_.size();
    e->sync = sync_.get();
    c->entry_ = e.get();
    colliders_.push_back(std::move(e));
    ColliderEntry& added = *colliders_.back();
    sync_->Attach(added);
    // Attach has already taken the shape; queuing makes the next drain read the transform, after
    // which its next move is heard.
    sync_->Queue(added);
    c->transform()->AddListener(added);
    sync_->StructureChanged();
}

void PhysicsWorld::Remove(Collider* c) {
    if (!c || !c->entry_) return;
    auto* e = static_cast<ColliderEntry*>(c->entry_);
    sync_->Detach(*e);
    sync_->Forget(*e);
    c->transform()->RemoveListener(*e);
    // Overlaps are keyed by serial. A collider added again gets a new serial, so its contacts
    // count as fresh.
    const uint64_t serial = e->serial;
    for (auto it = overlaps_.begin(); it != overlaps_.end();)
        it = (it->first == serial || it->second == serial) ? overlaps_.erase(it) : std::next(it);
    c->entry_ = nullptr;
    const size_t i = e->index;
    // The last entry fills the gap: removing index 1 of 4 moves entry 3 to slot 1 and renumbers
    // it. Other indices stay valid, but table order changes. `e` is freed by pop_back and must not
    // be used after it.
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
    b->sync = sync_.get();
    // Bullet wants a shape at construction, before any collider is known. The body is not added to
    // the world here; RebuildBody does that.
    b->placeholder = std::make_unique<btSphereShape>(0.5f);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->placeholder.get());
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserIndex(kBodyObject);
    b->body->setUserPointer(b.get());
    const btTransform pose = ToBt(rb->transform()->position(), rb->transform()->rotation());
    b->body->setWorldTransform(pose);
    b->body->setInterpolationWorldTransform(pose);
    // While unregistered the component holds its own velocities; Remove copies them back from
    // Bullet, so leaving and joining again keeps the motion.
    b->body->setLinearVelocity(ToBt(rb->velocity_));
    b->body->setAngularVelocity(ToBt(rb->angularVelocity_));
    rb->entry_ = b.get();
    rb->body_ = b->body.get();
    rb->transform()->AddListener(*b);
    bodies_.push_back(std::move(b));
    sync_->StructureChanged();
}

void PhysicsWorld::Remove(Rigidbody* rb) {
    if (!rb || !rb->entry_) return;
    auto* b = static_cast<BodyEntry*>(rb->entry_);
    sync_->Forget(*b);
    rb->transform()->RemoveListener(*b);
    rb->velocity_ = FromBt(b->body->getLinearVelocity());
    rb->angularVelocity_ = FromBt(b->body->getAngularVelocity());
    if (b->inWorld) world_->removeRigidBody(b->body.get());
    b->inWorld = false;
    // Former members and triggers go back to static until the attachments are recomputed.
    for (auto& e : colliders_) {
        // Such an entry now has neither body nor object, which RecomputeAttachments sees as
        // unsettled. Its shape may be freed because the body has already left the world.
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

// Takes the pose over at once instead of waiting for the next sync; a body that this marks dirty
// still waits for its rebuild.
void PhysicsWorld::Moved(Collider* c) {
    if (c && c->entry_) sync_->SyncCollider(*static_cast<ColliderEntry*>(c->entry_));
}

void PhysicsWorld::ColliderChanged(Collider* c, bool trigger) {
    if (!c || !c->entry_) return;
    sync_->Queue(*static_cast<ColliderEntry*>(c->entry_));
    if (trigger) sync_->AttachmentsMayHaveChanged();
}

void PhysicsWorld::OnObjectReparented(GameObject*) {
    // The nearest body above a collider may be another one now.
    if (!colliders_.empty()) sync_->AttachmentsMayHaveChanged();
}

uint64_t PhysicsWorld::collidersSynced() const {
    return sync_->collidersSynced();
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::ApplyForces(BodyEntry& b, float dt) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    // Only bodies in the world and not kinematic get here. RebuildBody has given them an effective
    // mass of at least 1e-7, so this never divides by zero.
    const float invMass = 1.0f / b.mass;
    // With mass 2 and dt 0.02, an impulse of 10 adds 5, a velocity change of 1 adds 1 and an
    // acceleration of 3 adds 0.06, in all 6.06. The factor zeroes locked axes.
    btVector3 v =
        body.getLinearVelocity() +
        (ToBt(rb.impulse_) * invMass + ToBt(rb.velocityChange_) + ToBt(rb.acceleration_) * dt) *
            body.getLinearFactor();
    btVector3 w = body.getAngularVelocity() +
                  (body.getInvInertiaTensorWorld() * ToBt(rb.angularImpulse_) +
                   ToBt(rb.angularVelocityChange_) + ToBt(rb.angularAcceleration_) * dt) *
                      body.getAngularFactor();
    // Dividing instead of subtracting means that strong drag slows the body but cannot reverse it:
    // drag 1 at dt 0.02 leaves about 98%, drag 1000 about 4.8%.
    if (rb.drag > 0) v *= 1.0f / (1.0f + dt * rb.drag);
    if (rb.angularDrag > 0) w *= 1.0f / (1.0f + dt * rb.angularDrag);
    body.setLinearVelocity(v);
    body.setAngularVelocity(w);
    // Forces go to Bullet, which integrates them during the step and applies the axis factors
    // itself.
    body.applyCentralForce(ToBt(rb.force_));
    body.applyTorque(ToBt(rb.torque_));
    rb.ClearPending();
}

void PhysicsWorld::WriteBack(BodyEntry& b) {
    Transform* t = b.rb->transform();
    const btTransform& pose = b.body->getWorldTransform();
    t->SetPosition(FromBt(pose.getOrigin()));
    t->SetRotation(FromBt(pose.getRotation()).normalized());
    // Read back from the transform, not from Bullet, because the stored value can differ by
    // rounding and SyncBodyPose compares against what the transform returns.
    b.writtenPosition = t->position();
    b.writtenRotation = t->rotation();
    world_->updateSingleAabb(b.body.get());
}

void PhysicsWorld::SyncTransforms() {
    sync_->Sync(true);
}

void PhysicsWorld::FixedStep(float dt) {
    sync_->Sync(true);
    for (auto& b : bodies_) {
        // Bodies that cannot take forces drop them, so nothing piles up and bursts out when they
        // become dynamic or enter the world.
        if (b->inWorld && !b->kinematic)
            ApplyForces(*b, dt);
        else
            b->rb->ClearPending();
    }
    // Zero substeps makes Bullet take one step of exactly dt, with no time carried over to the
    // next call.
    world_->stepSimulation(dt, 0, dt);
    for (auto& b : bodies_)
        if (b->inWorld && !b->kinematic) WriteBack(*b);
    // Has to come before NotifyTriggers, or triggers on moving bodies would be tested where they
    // were before the step.
    sync_->SyncRidingTriggers();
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
        for (const ColliderEntry* o : query_->Touching(*t.object)) {
            if (o == &t) continue;
            // A trigger and a collider that both lack a body and a controller are scenery to each
            // other and raise no event.
            if (!t.attached && !o->attached && !t.controller && !o->controller) continue;
            if (t.attached && t.attached == o->attached) continue;
            // Both orders give one key: serials 7 and 3 or 3 and 7 make (3, 7). Two triggers
            // touching each other find the pair twice but record it once.
            const auto key = std::minmax(t.serial, o->serial);
            // The insert comes first so that a continuing overlap is carried into `now`; only a
            // pair absent from the last step counts as fresh.
            if (!now.insert(key).second || overlaps_.count(key)) continue;
            fresh.push_back({key, t.collider, t.serial, o->collider, o->serial});
        }
    }
    // Stored before any handler runs, so that a handler removing a collider erases its pairs from
    // the current set.
    overlaps_ = std::move(now);
    // Sorting by serial makes the order of events independent of table order and of Bullet's
    // contact order.
    std::sort(fresh.begin(), fresh.end(),
              [](const Entry& x, const Entry& y) { return x.key < y.key; });

    // The serial is compared too, because a collider that a handler removed and added again has a
    // new entry and is no longer the one recorded.
    auto live = [](Collider* c, uint64_t serial) {
        return c->entry_ && static_cast<ColliderEntry*>(c->entry_)->serial == serial;
    };
    auto tell = [](Collider* self, Collider* other) {
        GameObject* own = self->gameObject();
        Rigidbody* rb = static_cast<ColliderEntry*>(self->entry_)->attached;
        GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
        // The collider's own object hears first, then its body's object; when both are the same it
        // is told once.
        for (GameObject* g : {own, bodyObject == own ? nullptr : bodyObject}) {
            if (!g) continue;
            for (Component* c : g->GetComponents<Component>())
                if (g->activeInHierarchy()) c->OnTriggerEnter(other);
        }
    };
    for (const Entry& n : fresh) {
        if (!live(n.trigger, n.triggerSerial) || !live(n.other, n.otherSerial)) continue;
        tell(n.trigger, n.other);
        // Checked again because the handlers just called may have removed either collider.
        if (!live(n.trigger, n.triggerSerial) || !live(n.other, n.otherSerial)) continue;
        tell(n.other, n.trigger);
    }
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::UseTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                   : q == QueryTriggerInteraction::Collide;
}

// Even with autoSyncTransforms off, pending joins and leaves are taken in first, so a query may
// change the Bullet world before it reads it.
PhysicsQuery& PhysicsWorld::Query() {
    sync_->Prepare(autoSyncTransforms);
    return *query_;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
    return Query().Raycast(origin, direction, hit, maxDistance, layerMask, UseTriggers(triggers));
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    return Query().RaycastAll(origin, direction, maxDistance, layerMask, UseTriggers(triggers));
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    return Query().OverlapSphere(center, radius, layerMask, UseTriggers(triggers));
}

bool PhysicsWorld::Sweep(const Collider& self, Vector3 motion, SweepHit& hit) {
    return Query().Sweep(self, motion, hit);
}

}  // namespace vx
