#pragma once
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
class PhysicsSync {
  public:
    using Colliders = std::vector<std::unique_ptr<ColliderEntry>>;
    using Bodies = std::vector<std::unique_ptr<BodyEntry>>;

    PhysicsSync(btDiscreteDynamicsWorld& world, const Colliders& colliders, const Bodies& bodies);
    PhysicsSync(const PhysicsSync&) = delete;
    PhysicsSync& operator=(const PhysicsSync&) = delete;

    // A collider or body joined or left: attachments are recomputed at the next sync.
    void StructureChanged() { structureDirty_ = true; }
    // Everything; attachments are recomputed when asked for or when the structure changed.
    void Sync(bool attachments);
    // What a query needs: a full sync with `poses`, otherwise only pending membership changes.
    void Prepare(bool poses);

    // Puts a registered collider into the world, as a member of its body or on its own.
    void Attach(ColliderEntry& e);
    // Takes it out again; its body waits for a rebuild.
    void Detach(ColliderEntry& e);
    // Takes one collider's moved pose and changed settings into the world.
    void SyncCollider(ColliderEntry& e);

  private:
    void AddObject(ColliderEntry& e);
    void RecomputeAttachments();
    void SyncBodySettings(BodyEntry& b);
    void SyncBodyPose(BodyEntry& b);
    void RebuildBody(BodyEntry& b);
    float EffectiveMass(BodyEntry& b);

    btDiscreteDynamicsWorld& world_;
    const Colliders& colliders_;
    const Bodies& bodies_;
    bool structureDirty_ = false;
};

}  // namespace vx
