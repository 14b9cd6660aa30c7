#include "game/weapons/RotationController.h"

namespace vx {

VX_REFLECT(RotationController) {}

}  // namespace vx
