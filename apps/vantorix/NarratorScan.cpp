#include "apps/vantorix/NarratorScan.h"

#include <algorithm>
#include <iterator>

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

NarratorScan NarratorScan::Of(const Engine& engine) {
    // Exact types, compared by their descriptions: one pass instead of a search per type.
    const TypeInfo* shot = &TypeOf<QX_Bullet>();
    const TypeInfo* record = &TypeOf<DamageManager>();
    const TypeInfo* muzzle = &TypeOf<EnemyShoot>();
    const TypeInfo* body = &TypeOf<Rigidbody>();
    const TypeInfo* machines[] = {&TypeOf<HelicopterAi>(), &TypeOf<ShipTank>(),
                                  &TypeOf<EnemyTank>(),    &TypeOf<SpeedBoats>(),
                                  &TypeOf<JeepMovement>(), &TypeOf<TrainMovement>()};
    const TypeInfo* zones[] = {&TypeOf<Hit_Board>(), &TypeOf<Hit_Object>(), &TypeOf<Hit_Rdx>(),
                               &TypeOf<Hit_Tank>(), &TypeOf<Hit_Helicopter>()};
    NarratorScan scan;
    for (GameObject* g : engine.LiveObjects()) {
        if (!g->activeInHierarchy()) continue;
        for (const auto& c : g->components()) {
            const TypeInfo* t = &c->type();
            if (t == shot)
                scan.shots.push_back(g);
            else if (t == record)
                scan.records.push_back(c.get());
            else if (t == muzzle)
                scan.muzzles.push_back(c.get());
            else if (t == body)
                scan.bodies.push_back(g);
            else if (std::find(std::begin(zones), std::end(zones), t) != std::end(zones))
                scan.breakables.push_back(c.get());
            else if (std::find(std::begin(machines), std::end(machines), t) != std::end(machines))
                scan.machines.push_back(c.get());
        }
    }
    return scan;
}

}  // namespace vx
