#pragma once
#include <limits>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace vx {

class Collider;

// Engine-style static physics calls on the current engine's PhysicsWorld. Without a running
// engine the queries find nothing. Layer masks: bit i selects layer i; a mask written as an
// unsigned 32-bit value (0xD3FFFFEB) converts to int unchanged.
class Physics {
  public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = PhysicsWorld::kDefaultRaycastLayers;
    static constexpr int AllLayers = PhysicsWorld::kAllLayers;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static constexpr int Mask(unsigned int bits) { return static_cast<int>(bits); }

    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(
        Vector3 center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    static void SyncTransforms();

    // The current engine's world, or null.
    static PhysicsWorld* world();
};

}  // namespace vx
