#include "game/ui/RandomlyActivate.h"

namespace vx {

VX_REFLECT(RandomlyActivate) {
    t.Field("allObjects", &RandomlyActivate::allObjects);
    t.Field("machineGunEnemyType", &RandomlyActivate::machineGunEnemyType);
}

}  // namespace vx
