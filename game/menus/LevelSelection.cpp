#include "game/menus/LevelSelection.h"

#include "platform/ui/Text.h"

namespace vx {

VX_REFLECT(LevelSelection) {
    t.Static("selectedLevel", &LevelSelection::selectedLevel);
    t.Static("_instance", &LevelSelection::_instance);
    t.Field("totalCoinsTxt", &LevelSelection::totalCoinsTxt);
}

}  // namespace vx
