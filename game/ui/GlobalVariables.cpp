#include "game/ui/GlobalVariables.h"

namespace vx {

// Constants: nothing for a run to reset.
VX_REFLECT(GlobalVariables) {}

}  // namespace vx
