#include "game/menus/Loading.h"

namespace vx {

VX_REFLECT(Loading) {
    t.Static("nextlevel", &Loading::nextlevel);
}

}  // namespace vx
