#include "game/enemies/EnemyMachineGun.h"

namespace vx {

VX_REFLECT(EnemyMachineGun) {
    t.Field("isAlert", &EnemyMachineGun::isAlert);
}

}  // namespace vx
