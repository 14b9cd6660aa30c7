#include "game/ui/MenuItems.h"

namespace vx {

VX_REFLECT(MenuItems) {}

}  // namespace vx
