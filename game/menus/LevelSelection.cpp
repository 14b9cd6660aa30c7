#include "game/menus/LevelSelection.h"

namespace vx {

VX_REFLECT(LevelSelection) {
    t.Static("selectedLevel", &LevelSelection::selectedLevel);
}

}  // namespace vx
