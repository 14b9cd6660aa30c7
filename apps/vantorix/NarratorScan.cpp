/*
 * Takes a snapshot of the components the narrators watch, grouped by purpose. Of asks the engine
 * for each group by type through Gather, and ObjectsOf turns components into their objects where a
 * narrator needs those. The lists hold borrowed pointers, so a scan is good only for the poll it
 * was made in.
 */
#include "apps/vantorix/NarratorScan.h"

#include <algorithm>
#include <initializer_list>

#include "game/enemies/DamageManager.h"
#include "game/enemies/EnemyShoot.h"
#include "game/enemies/EnemyTank.h"
#include "game/enemies/HelicopterAi.h"
#include "game/enemies/JeepMovement.h"
#include "game/enemies/ShipTank.h"
#include "game/enemies/SpeedBoats.h"
#include "game/enemies/TrainMovement.h"
#include "game/weapons/Hit_Board.h"
#include "game/weapons/Hit_Helicopter.h"
#include "game/weapons/Hit_Object.h"
#include "game/weapons/Hit_Rdx.h"
#include "game/weapons/Hit_Tank.h"
#include "game/weapons/QX_Bullet.h"
#include "platform/core/Core.h"
#include "platform/physics/Rigidbody.h"

namespace vx {

namespace {

// Components of exactly these types on active objects, in the order the objects and then their
// components were made, as one walk over the scene would meet them.
std::vector<Component*> Gather(const Engine& engine, std::initializer_list<const TypeInfo*> types) {
    std::vector<ComponentEntry> found;
    // The type is compared by the address of its TypeInfo, so a component of a derived type is
    // left out and cannot land in the list twice through a related type.
    for (const TypeInfo* t : types)
        for (const ComponentEntry& e : engine.ComponentsOfType(*t))
            if (&e.component->type() == t) found.push_back(e);
    // Lists of several types stand one after the other and need sorting to get back into creation
    // order; a single type's list is used in the order the engine gives.
    if (types.size() > 1) std::sort(found.begin(), found.end());
    std::vector<Component*> out;
    out.reserve(found.size());
    for (const ComponentEntry& e : found) out.push_back(e.component);
    return out;
}

// Keeps order and length: an object with two of the components appears twice.
std::vector<GameObject*> ObjectsOf(const std::vector<Component*>& components) {
    std::vector<GameObject*> out;
    out.reserve(components.size());
    for (Component* c : components) out.push_back(c->gameObject());
    return out;
}

}  // namespace

NarratorScan NarratorScan::Of(const Engine& engine) {
    NarratorScan scan;
    scan.shots = ObjectsOf(Gather(engine, {&TypeOf<QX_Bullet>()}));
    scan.records = Gather(engine, {&TypeOf<DamageManager>()});
    scan.muzzles = Gather(engine, {&TypeOf<EnemyShoot>()});
    scan.bodies = ObjectsOf(Gather(engine, {&TypeOf<Rigidbody>()}));
    scan.breakables =
        Gather(engine, {&TypeOf<Hit_Board>(), &TypeOf<Hit_Object>(), &TypeOf<Hit_Rdx>(),
                        &TypeOf<Hit_Tank>(), &TypeOf<Hit_Helicopter>()});
    scan.machines =
        Gather(engine, {&TypeOf<HelicopterAi>(), &TypeOf<ShipTank>(), &TypeOf<EnemyTank>(),
                        &TypeOf<SpeedBoats>(), &TypeOf<JeepMovement>(), &TypeOf<TrainMovement>()});
    return scan;
}

}  // namespace vx
