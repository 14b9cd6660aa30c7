/*
 * Forwards static calls to the current engine's PhysicsWorld, which is looked up afresh on each
 * call, so nothing is held across a change of engine. With no engine or no world, queries return
 * false or an empty list, the getters return fixed defaults, and writes are dropped and not
 * applied later.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"

namespace vx {

PhysicsWorld* Physics::world() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->system<PhysicsWorld>() : nullptr;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    PhysicsWorld* w = world();
    // Without a world the call stops here and hit keeps whatever the caller had in it.
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    // The full overload needs somewhere to write its hit; going through it keeps the yes or no
    // answer the same for both.
    RaycastHit unused;
    return Raycast(origin, direction, unused, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
    PhysicsWorld* w = world();
    return w ? w->RaycastAll(origin, direction, maxDistance, layerMask, q)
             : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    PhysicsWorld* w = world();
    return w ? w->OverlapSphere(center, radius, layerMask, q) : std::vector<Collider*>{};
}

Vector3 Physics::gravity() {
    PhysicsWorld* w = world();
    return w ? w->gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(Vector3 g) {
    if (PhysicsWorld* w = world()) w->SetGravity(g);
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* w = world();
    return w ? w->queriesHitTriggers : true;
}

void Physics::SetQueriesHitTriggers(bool value) {
    if (PhysicsWorld* w = world()) w->queriesHitTriggers = value;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = world()) w->SyncTransforms();
}

}  // namespace vx
