#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class btDiscreteDynamicsWorld;

namespace vx {

struct BodyEntry;
struct ColliderEntry;

// Keeps the Bullet world in step with the components: which collider belongs to which body (a
// body's solids share one compound; the others are objects of their own), each body's settings
// and shape, and every pose or collider setting that changed since the last sync. The physics
// world owns the tables of entries; this walks them.
//
// The work is in proportion to what changed. Which body each collider belongs to is worked out
// again only after a collider or body joined or left, or (at a full sync) after a reparenting
// or a trigger switch; poses and shapes are taken again only for the entries on the lists that
// their transforms' change notices and the colliders' setters fill.
class PhysicsSync {
  public:
    using Colliders = std::vector<std::unique_ptr<ColliderEntry>>;
    using Bodies = std::vector<std::unique_ptr<BodyEntry>>;

    PhysicsSync(btDiscreteDynamicsWorld& world, const Colliders& colliders, const Bodies& bodies);
    PhysicsSync(const PhysicsSync&) = delete;
    PhysicsSync& operator=(const PhysicsSync&) = delete;

    // A collider or body joined or left: attachments are recomputed at the next sync.
    void StructureChanged() { structureDirty_ = true; }
    // Parenting changed or a collider switched between trigger and solid: attachments are
    // checked again at the next full sync.
    void AttachmentsMayHaveChanged() { attachmentsStale_ = true; }
    // Everything that changed; `attachments` makes it a full sync.
    void Sync(bool attachments);
    // What a query needs: a sync with `poses`, otherwise only pending membership changes.
    void Prepare(bool poses);
    // After the step: triggers riding on bodies that moved follow them at once.
    void SyncRidingTriggers();

    // Puts a registered collider into the world, as a member of its body or on its own.
    void Attach(ColliderEntry& e);
    // Takes it out again; its body waits for a rebuild.
    void Detach(ColliderEntry& e);
    // Takes one collider's moved pose and changed settings into the world.
    void SyncCollider(ColliderEntry& e);

    // An entry to look at again at the next sync; Forget takes a leaving one off the list.
    void Queue(ColliderEntry& e);
    void Queue(BodyEntry& b);
    void Forget(ColliderEntry& e);
    void Forget(BodyEntry& b);

    // How many times a collider's pose and settings were taken again, for tests.
    uint64_t collidersSynced() const { return collidersSynced_; }

  private:
    void AddObject(ColliderEntry& e);
    void RecomputeAttachments();
    void SyncQueuedBodies();
    void SyncQueuedColliders();
    void SyncBodySettings(BodyEntry& b);
    void SyncBodyPose(BodyEntry& b);
    void RebuildBody(BodyEntry& b);
    float EffectiveMass(BodyEntry& b);

    btDiscreteDynamicsWorld& world_;
    const Colliders& colliders_;
    const Bodies& bodies_;
    bool structureDirty_ = false;
    bool attachmentsStale_ = false;
    std::vector<ColliderEntry*> queuedColliders_;
    std::vector<BodyEntry*> queuedBodies_;
    std::vector<ColliderEntry*> colliderBatch_;  // the list being worked through, kept for its room
    std::vector<BodyEntry*> bodyBatch_;
    uint64_t collidersSynced_ = 0;
};

}  // namespace vx
