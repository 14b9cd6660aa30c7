#include "game/enemies/Enemy.h"

namespace vx {

VX_REFLECT(Enemy) {
    t.Field("isAlert", &Enemy::isAlert);
}

}  // namespace vx
