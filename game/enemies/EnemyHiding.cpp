#include "game/enemies/EnemyHiding.h"

namespace vx {

VX_REFLECT(EnemyHiding) {
    t.Field("isAlert", &EnemyHiding::isAlert);
}

}  // namespace vx
