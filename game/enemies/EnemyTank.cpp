#include "game/enemies/EnemyTank.h"

namespace vx {

VX_REFLECT(EnemyTank) {
    t.Field("isAlert", &EnemyTank::isAlert);
    t.Field("isActive", &EnemyTank::isActive);
    t.Field("isHitByTankBullet", &EnemyTank::isHitByTankBullet);
    t.Static("instance", &EnemyTank::instance);
}

}  // namespace vx
