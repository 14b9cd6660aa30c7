/*
 * Carries component state into Bullet in a fixed order: attachments, body settings, rebuilds of
 * dirty bodies, queued body poses, queued colliders, then rebuilds again. A solid collider with a
 * registered body becomes a child of that body's compound, while a trigger or bodiless collider
 * gets a collision object of its own; Detach followed by Attach moves an entry between these
 * forms. Larger changes mark a body dirty and leave the work to RebuildBody, smaller ones are
 * applied in place. Bullet holds raw pointers to the shapes and objects owned by the entries, so
 * inWorld and objectInWorld must match what it holds, and removal comes before freeing.
 */
#include "platform/physics/PhysicsSync.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Core.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletObjects.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderEntry.h"
#include "platform/physics/Rigidbody.h"

namespace vx {

namespace {

// Lower limit for the mass handed to Bullet, which takes a mass of zero to mean a static body.
constexpr float kMinMass = 1e-7f;

void LogBadPose(ColliderEntry& e) {
    Collider* c = e.collider;
    if (!e.badPoseLogged)
        c->engine().log().Write("Physics: collider on " + c->gameObject()->Path() +
                                " has a non-finite pose; left out of the world");
    e.badPoseLogged = true;
}

}  // namespace

PhysicsSync::PhysicsSync(btDiscreteDynamicsWorld& world, const Colliders& colliders,
                         const Bodies& bodies)
    : world_(world), colliders_(colliders), bodies_(bodies) {}

void PhysicsSync::Sync(bool attachments) {
    // A reparenting alone is picked up only by a full sync, but any recompute walks every
    // collider, so it settles the stale flag too.
    if (structureDirty_ || (attachments && attachmentsStale_)) {
        RecomputeAttachments();
        attachmentsStale_ = false;
    }
    structureDirty_ = false;
    // Runs before the rebuilds because a changed mass or kinematic flag is noticed here and marks
    // the body dirty.
    for (auto& b : bodies_) SyncBodySettings(*b);
    for (auto& b : bodies_)
        if (b->dirty) RebuildBody(*b);
    SyncQueuedBodies();
    SyncQueuedColliders();
    // The collider pass can mark bodies dirty again, for instance after a size change; without
    // this second round they would enter the step with their old shape.
    for (auto& b : bodies_)
        if (b->dirty) RebuildBody(*b);
}

void PhysicsSync::Queue(ColliderEntry& e) {
    // The flag keeps an entry on the list at most once, however often it changes between syncs.
    if (e.queued) return;
    e.queued = true;
    queuedColliders_.push_back(&e);
}

void PhysicsSync::Queue(BodyEntry& b) {
    if (b.queued) return;
    b.queued = true;
    queuedBodies_.push_back(&b);
}

// Has to run before an entry is freed, since the list holds plain pointers.
void PhysicsSync::Forget(ColliderEntry& e) {
    if (!e.queued) return;
    e.queued = false;
    std::erase(queuedColliders_, &e);
}

void PhysicsSync::Forget(BodyEntry& b) {
    if (!b.queued) return;
    b.queued = false;
    std::erase(queuedBodies_, &b);
}

namespace {

// Takes the list's entries off it in table order (the order a walk over every entry would
// visit them in, so Bullet sees the same calls in the same order) and hands each to `sync`.
// Reading the transform afterwards makes its pose valid, so its next move is heard again.
template <class Entry, class Sync, class TransformOf>
void Drain(std::vector<Entry*>& queue, std::vector<Entry*>& batch, Sync sync,
           TransformOf transformOf) {
    if (queue.empty()) return;
    // Swapping leaves the queue empty, so whatever `sync` queues meanwhile waits for the next
    // drain instead of growing the list being walked. Clearing `queued` before the call lets even
    // the current entry be listed again.
    batch.swap(queue);
    std::sort(batch.begin(), batch.end(),
              [](const Entry* x, const Entry* y) { return x->index < y->index; });
    for (Entry* e : batch) {
        e->queued = false;
        sync(*e);
        const Transform* t = transformOf(*e);
        (void)t->position();
        (void)t->rotation();
    }
    batch.clear();
}

}  // namespace

void PhysicsSync::SyncQueuedBodies() {
    Drain(
        queuedBodies_, bodyBatch_, [this](BodyEntry& b) { SyncBodyPose(b); },
        [](BodyEntry& b) { return b.rb->transform(); });
}

void PhysicsSync::SyncQueuedColliders() {
    Drain(
        queuedColliders_, colliderBatch_, [this](ColliderEntry& e) { SyncCollider(e); },
        [](ColliderEntry& e) { return e.collider->transform(); });
}

void PhysicsSync::SyncRidingTriggers() {
    // Moved with their bodies by the step; the other entries wait for the next sync.
    std::vector<ColliderEntry*> riders;
    // Among entries with an attached body only triggers own an object, as solids live in the
    // compound. Solids stay on the list with `queued` still set; Drain clears it for the riders.
    std::erase_if(queuedColliders_, [&riders](ColliderEntry* e) {
        if (!e->attached || !e->object) return false;
        riders.push_back(e);
        return true;
    });
    Drain(
        riders, colliderBatch_, [this](ColliderEntry& e) { SyncCollider(e); },
        [](ColliderEntry& e) { return e.collider->transform(); });
}

// With `poses` off the queued entries stay queued: a newly added collider is found by queries,
// while one that merely moved keeps its old place in Bullet until a later sync, unless its body is
// rebuilt here.
void PhysicsSync::Prepare(bool poses) {
    if (poses) {
        Sync(false);
        return;
    }
    // Without the pose sync, membership changes still have to reach Bullet.
    if (!structureDirty_) return;
    RecomputeAttachments();
    structureDirty_ = false;
    for (auto& b : bodies_) SyncBodySettings(*b);
    for (auto& b : bodies_)
        if (b->dirty) RebuildBody(*b);
}

void PhysicsSync::Detach(ColliderEntry& e) {
    if (e.body) {
        BodyEntry& b = *e.body;
        // The compound still points at this shape: keep the body out of the world until rebuilt.
        if (b.inWorld) world_.removeRigidBody(b.body.get());
        b.inWorld = false;
        b.dirty = true;
        b.members.erase(std::remove(b.members.begin(), b.members.end(), &e), b.members.end());
        e.body = nullptr;
        e.childIndex = -1;
    }
    // The object must leave the world before it is freed, and the shape goes after the object that
    // uses it.
    if (e.objectInWorld) world_.removeCollisionObject(e.object.get());
    e.objectInWorld = false;
    e.object.reset();
    e.btShape.reset();
    e.attached = nullptr;
}

// Expects a new entry or one that Detach has emptied; otherwise a member would be listed twice, or
// an object freed while the world still holds it.
void PhysicsSync::Attach(ColliderEntry& e) {
    Collider* c = e.collider;
    e.trigger = c->isTrigger();
    Rigidbody* rb = e.controller ? nullptr : c->attachedRigidbody();
    // A body that is not registered counts as none. When it registers, StructureChanged makes the
    // next sync move the collider over.
    if (rb && !rb->entry_) rb = nullptr;
    e.attached = rb;
    e.shape = c->worldShape();
    // Bullet switches contact response off per object, not per compound child, so a trigger on a
    // body keeps its own object and only remembers the body in `attached`.
    if (rb && !e.trigger) {
        auto* b = static_cast<BodyEntry*>(rb->entry_);
        e.body = b;
        b->members.push_back(&e);
        if (b->inWorld) world_.removeRigidBody(b->body.get());
        b->inWorld = false;
        b->dirty = true;
        return;
    }
    e.object = std::make_unique<btCollisionObject>();
    e.object->setUserIndex(kColliderObject);
    e.object->setUserPointer(&e);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object->setCollisionFlags(flags);
    // The object is kept without a shape, so RecomputeAttachments sees the entry as settled;
    // SyncCollider makes the shape and adds the object once the pose is finite.
    if (!e.shape.finite()) {
        LogBadPose(e);
        return;
    }
    e.btShape = MakeShape(e.shape);
    e.btShape->setUserPointer(&e);
    e.object->setCollisionShape(e.btShape.get());
    e.object->setWorldTransform(ToBt(e.shape.position, e.shape.rotation));
    AddObject(e);
}

// Triggers pair with nothing; static solids pair with dynamic bodies only.
void PhysicsSync::AddObject(ColliderEntry& e) {
    if (e.trigger)
        world_.addCollisionObject(e.object.get(), kTriggerGroup, 0);
    else
        world_.addCollisionObject(e.object.get(), kStaticGroup, kDynamicGroup);
    // With forced box updates off, Bullet's step skips sleeping objects when it refreshes bounding
    // boxes. Code that moves such an object must therefore call updateSingleAabb itself.
    e.object->setActivationState(ISLAND_SLEEPING);
    e.objectInWorld = true;
}

void PhysicsSync::RecomputeAttachments() {
    for (size_t i = 0; i < colliders_.size(); ++i) {
        ColliderEntry& e = *colliders_[i];
        Rigidbody* rb = e.controller ? nullptr : e.collider->attachedRigidbody();
        if (rb && !rb->entry_) rb = nullptr;
        const bool trigger = e.collider->isTrigger();
        BodyEntry* want = rb && !trigger ? static_cast<BodyEntry*>(rb->entry_) : nullptr;
        // A solid with a body only has to be a member of the right one. Any other entry needs an
        // object of its own with the current trigger flag and body: a member that became a trigger
        // still has `body` set, fails the test and is attached anew.
        const bool ok = want ? e.body == want
                             : (!e.body && e.object && e.trigger == trigger && e.attached == rb);
        if (!ok) {
            Detach(e);
            Attach(e);
        }
    }
}

float PhysicsSync::EffectiveMass(BodyEntry& b) {
    const float m = b.rb->mass;
    // Zero, negative and tiny masses become 1e-7, while NaN and infinity become 1. This runs for
    // every body at each sync, hence the flag that limits the log to one line.
    if (std::isfinite(m) && m >= kMinMass) return m;
    if (!b.massLogged)
        b.rb->engine().log().Write("Rigidbody on " + b.rb->gameObject()->Path() + ": mass " +
                                   std::to_string(m) + " is not usable; using " +
                                   (std::isfinite(m) ? "1e-07" : "1"));
    b.massLogged = true;
    return std::isfinite(m) ? kMinMass : 1.0f;
}

void PhysicsSync::SyncBodySettings(BodyEntry& b) {
    const Rigidbody& rb = *b.rb;
    const float mass = EffectiveMass(b);
    // b.mass holds the effective mass, so a mass of -3 compares as 1e-7 on both sides and does not
    // cause a rebuild at every sync.
    if (mass != b.mass || rb.isKinematic != b.kinematic) b.dirty = true;
    if (b.dirty) return;  // the rebuild applies everything
    const bool gravity = rb.useGravity;
    if (gravity != b.gravity) {
        b.gravity = gravity;
        int flags = b.body->getFlags();
        // The flag stops Bullet from overwriting the body's gravity when the world's gravity
        // changes or the body is added again; it does not alter the current value, so that is set
        // as well.
        flags = gravity ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY;
        b.body->setFlags(flags);
        b.body->setGravity(gravity ? world_.getGravity() : btVector3(0, 0, 0));
    }
    const int c = rb.constraints;
    const bool freeze = rb.freezeRotation;
    // A factor of 1 leaves an axis free and 0 locks it: FreezePositionY alone gives (1, 0, 1).
    const btVector3 linear(c & Rigidbody::FreezePositionX ? 0 : 1,
                           c & Rigidbody::FreezePositionY ? 0 : 1,
                           c & Rigidbody::FreezePositionZ ? 0 : 1);
    const btVector3 angular(freeze || (c & Rigidbody::FreezeRotationX) ? 0 : 1,
                            freeze || (c & Rigidbody::FreezeRotationY) ? 0 : 1,
                            freeze || (c & Rigidbody::FreezeRotationZ) ? 0 : 1);
    if (linear != b.linearFactor) {
        b.linearFactor = linear;
        b.body->setLinearFactor(linear);
    }
    if (angular != b.angularFactor) {
        b.angularFactor = angular;
        b.body->setAngularFactor(angular);
        // The factor only scales later changes, so spin the body already has would go on turning
        // it.
        if (angular.isZero()) b.body->setAngularVelocity(btVector3(0, 0, 0));
    }
}

void PhysicsSync::RebuildBody(BodyEntry& b) {
    btRigidBody& body = *b.body;
    if (b.inWorld) world_.removeRigidBody(&body);
    b.inWorld = false;
    Transform* t = b.rb->transform();
    const Vector3 position = t->position();
    const Quaternion rotation = t->rotation().normalized();
    // Returns with `dirty` still set, so each later rebuild pass tries again until the pose is
    // finite.
    if (!Finite(position) || !Finite(rotation)) {
        if (!b.poseLogged)
            b.rb->engine().log().Write("Rigidbody on " + b.rb->gameObject()->Path() +
                                       " has a non-finite pose; left out of the world");
        b.poseLogged = true;
        return;
    }
    // Serial order gives the children the same indices whatever order the members were attached
    // in.
    std::sort(b.members.begin(), b.members.end(),
              [](const ColliderEntry* x, const ColliderEntry* y) { return x->serial < y->serial; });
    // The body must be out of the world by now: until setCollisionShape below it may still point
    // at the compound or member shape freed here.
    b.compound = std::make_unique<btCompoundShape>();
    const Quaternion inverse = Quaternion::Inverse(rotation);
    for (ColliderEntry* m : b.members) {
        m->shape = m->collider->worldShape();
        m->childIndex = -1;
        m->btShape.reset();
        if (!m->shape.finite()) continue;
        m->btShape = MakeShape(m->shape);
        m->btShape->setUserPointer(m);
        // The member's pose as seen from the body: with an unrotated body at (10, 0, 0), a
        // collider at (10, 1, 0) gets (0, 1, 0).
        m->localPosition = inverse * (m->shape.position - position);
        m->localRotation = (inverse * m->shape.rotation).normalized();
        m->childIndex = b.compound->getNumChildShapes();
        b.compound->addChildShape(ToBt(m->localPosition, m->localRotation), m->btShape.get());
    }
    // A body without usable colliders still needs a shape for its inertia. It gets the placeholder
    // sphere, and the zero mask below keeps that from touching anything.
    const bool solid = b.compound->getNumChildShapes() > 0;
    btCollisionShape* shape = solid ? static_cast<btCollisionShape*>(b.compound.get())
                                    : static_cast<btCollisionShape*>(b.placeholder.get());
    // The usual crate, one collider centred on its body, skips the compound's overhead.
    b.direct = nullptr;
    if (b.compound->getNumChildShapes() == 1) {
        ColliderEntry* only = nullptr;
        // The only child need not be the first member, as members with non-finite poses were
        // skipped.
        for (ColliderEntry* m : b.members)
            if (m->childIndex == 0) only = m;
        if (only && Close(only->localPosition, Vector3::zero()) &&
            Close(only->localRotation, Quaternion::identity())) {
            b.direct = only;
            shape = only->btShape.get();
        }
    }

    b.mass = EffectiveMass(b);
    b.kinematic = b.rb->isKinematic;
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) shape->calculateLocalInertia(b.mass, inertia);
    body.setCollisionShape(shape);
    body.setMassProps(b.kinematic ? 0 : b.mass, inertia);
    // Must follow setMassProps, which marks a body of zero mass as static; a kinematic body has to
    // lose that flag again.
    int cflags = body.getCollisionFlags() &
                 ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic) cflags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(cflags);
    body.updateInertiaTensor();

    const btTransform pose = ToBt(position, rotation);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    b.writtenPosition = position;
    // Kept as the transform returns it, not normalized, because SyncBodyPose compares it with that
    // same reading and would take a rounding difference for a move by game code.
    b.writtenRotation = t->rotation();

    b.gravity = b.rb->useGravity;
    body.setFlags(b.gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                            : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.linearFactor = btVector3(-1, -1, -1);  // forces the factors to be applied again
    b.angularFactor = btVector3(-1, -1, -1);
    // Cleared first, since SyncBodySettings returns early for a dirty body and would leave the
    // factors unapplied.
    b.dirty = false;
    SyncBodySettings(b);

    int group = b.kinematic ? kKinematicGroup : kDynamicGroup;
    int mask = b.kinematic ? kDynamicGroup : (kDynamicGroup | kStaticGroup | kKinematicGroup);
    if (!solid) mask = 0;
    world_.addRigidBody(&body, group, mask);
    body.forceActivationState(DISABLE_DEACTIVATION);
    // Comes after addRigidBody, which may set the world's gravity itself, and after setMassProps,
    // because Bullet stores gravity as a force scaled by the mass.
    body.setGravity(b.gravity && !b.kinematic ? world_.getGravity() : btVector3(0, 0, 0));
    b.inWorld = true;
}

void PhysicsSync::SyncBodyPose(BodyEntry& b) {
    // Nothing is lost here: RebuildBody reads the transform itself when it puts the body in.
    if (!b.inWorld) return;
    Transform* t = b.rb->transform();
    const Vector3 position = t->position();
    const Quaternion rotation = t->rotation();
    if (b.kinematic) {
        if (!Finite(position) || !Finite(rotation)) return;
        const btTransform pose = ToBt(position, rotation);
        if (pose == b.body->getWorldTransform()) return;
        b.body->setWorldTransform(pose);
        world_.updateSingleAabb(b.body.get());
        return;
    }
    // WriteBack moves the transform too. A pose equal to the last one written is the simulation's
    // own result, and taking it as a jump would be wrong.
    if (Same(position, b.writtenPosition) && Same(rotation, b.writtenRotation)) return;
    if (!Finite(position) || !Finite(rotation)) return;
    // Game code moved a dynamic body: it jumps there and keeps its velocity.
    const btTransform pose = ToBt(position, rotation);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.writtenPosition = position;
    b.writtenRotation = rotation;
    // Queries made before the next step look in the broadphase, so the box has to follow at once.
    world_.updateSingleAabb(b.body.get());
}

void PhysicsSync::SyncCollider(ColliderEntry& e) {
    ++collidersSynced_;
    Collider* c = e.collider;
    if (c->isTrigger() != e.trigger) {
        Detach(e);
        Attach(e);
        return;
    }
    const Collider::WorldShape shape = c->worldShape();
    if (e.body) {
        BodyEntry& b = *e.body;
        // The coming rebuild reads every member's shape again.
        if (b.dirty) return;
        if (!shape.SameSizeAs(e.shape) || shape.finite() != e.shape.finite()) {
            b.dirty = true;
            return;
        }
        if (e.childIndex < 0 || !shape.finite()) return;
        const Transform* t = b.rb->transform();
        const Quaternion inverse = Quaternion::Inverse(t->rotation().normalized());
        const Vector3 localPosition = inverse * (shape.position - t->position());
        const Quaternion localRotation = (inverse * shape.rotation).normalized();
        // A collider carried along by its body keeps its local pose: body from 0 to 5 and collider
        // from 1 to 6 on one axis still differ by 1. Only a move relative to the body goes
        // further.
        if (Close(localPosition, e.localPosition) && Close(localRotation, e.localRotation)) return;
        if (b.direct) {
            b.dirty = true;  // off centre now: needs the compound
            return;
        }
        e.localPosition = localPosition;
        e.localRotation = localRotation;
        e.shape = shape;
        b.compound->updateChildTransform(e.childIndex, ToBt(localPosition, localRotation));
        if (b.inWorld) world_.updateSingleAabb(b.body.get());
        return;
    }
    // A former member of a removed body has neither body nor object until RecomputeAttachments
    // attaches it again.
    if (!e.object) return;
    if (!shape.finite()) {
        if (e.objectInWorld) world_.removeCollisionObject(e.object.get());
        e.objectInWorld = false;
        LogBadPose(e);
        e.shape = shape;
        return;
    }
    // An object outside the world goes on even with an unchanged shape, since it still has to be
    // added.
    if (e.objectInWorld && shape.SameAs(e.shape)) return;
    if (!e.btShape || !shape.SameSizeAs(e.shape)) {
        // Re-adding drops Bullet's cached pair data that still refers to the old shape.
        if (e.objectInWorld) world_.removeCollisionObject(e.object.get());
        e.objectInWorld = false;
        e.btShape = MakeShape(shape);
        e.btShape->setUserPointer(&e);
        e.object->setCollisionShape(e.btShape.get());
    }
    e.shape = shape;
    e.object->setWorldTransform(ToBt(shape.position, shape.rotation));
    if (!e.objectInWorld)
        AddObject(e);
    else
        world_.updateSingleAabb(e.object.get());
}

}  // namespace vx
