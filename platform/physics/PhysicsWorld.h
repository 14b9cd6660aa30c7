#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/math/Vector3.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace vx {

class Collider;
class PhysicsQuery;
class PhysicsSync;
class Rigidbody;
struct BodyEntry;
struct ColliderEntry;

// The engine's physics scene on Bullet. Each fixed step it takes the poses of static colliders
// and kinematic bodies (and of dynamic bodies that game code moved) from their transforms,
// steps once by the fixed step without substeps, writes dynamic poses back, then tells trigger
// entries.
//
// Trigger rule: a trigger collider and another collider that start to overlap produce one
// OnTriggerEnter on every component of each side's object (and of that side's rigid-body object
// when it is a different one), each told about the other collider - provided at least one side
// belongs to a rigid body or is a character controller; two colliders of the same body never
// notify each other. A lasting overlap notifies once; after separation, or after either
// collider left the world, a new overlap notifies again. Components receive it even when
// disabled.
//
// Queries: rays are normalised; rays starting inside a shape do not report that shape; layers
// outside 0..31 never match a mask. RaycastAll returns hits sorted by distance (ties by collider
// age). With autoSyncTransforms (default) every query first takes moved transforms into
// account.
//
// PhysicsSync keeps the Bullet side in step with the components; PhysicsQuery runs the queries.
class PhysicsWorld : public EngineSystem {
  public:
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    static constexpr int kAllLayers = ~0;

    // A swept shape's first contact.
    struct SweepHit {
        float distance = 0;  // along the motion
        Vector3 point;
        Vector3 normal;
        Collider* collider = nullptr;
    };

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float dt) override;

    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g);
    bool queriesHitTriggers = true;
    bool autoSyncTransforms = true;
    // Takes every moved transform and changed collider setting into the Bullet world now.
    void SyncTransforms();

    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 int layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction,
        float maxDistance = std::numeric_limits<float>::infinity(),
        int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, oldest first.
    std::vector<Collider*> OverlapSphere(
        Vector3 center, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Sweeps `self`'s shape by `motion` against solid colliders of other objects.
    bool Sweep(const Collider& self, Vector3 motion, SweepHit& hit);

    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }

    // Component registration (colliders and bodies call these from OnEnable / OnDisable).
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* rb);
    void Remove(Rigidbody* rb);
    // A collider moved outside the step (character controller): refresh its pose now.
    void Moved(Collider* c);
    // A collider's shape settings changed (`trigger`: it switched between trigger and solid).
    void ColliderChanged(Collider* c, bool trigger);
    void OnObjectReparented(GameObject* g) override;
    // How many times the sync took a collider's pose and settings again, for tests: a collider
    // that nothing moved or changed is not looked at.
    uint64_t collidersSynced() const;

  private:
    // The query side, once synced as far as autoSyncTransforms asks.
    PhysicsQuery& Query();
    bool UseTriggers(QueryTriggerInteraction q) const;
    void ApplyForces(BodyEntry& b, float dt);
    void WriteBack(BodyEntry& b);
    void NotifyTriggers();

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::set<std::pair<uint64_t, uint64_t>> overlaps_;  // trigger pairs by collider serial
    uint64_t nextSerial_ = 1;
    Vector3 gravity_{0, -9.81f, 0};
    std::unique_ptr<PhysicsSync> sync_;
    std::unique_ptr<PhysicsQuery> query_;
};

}  // namespace vx
