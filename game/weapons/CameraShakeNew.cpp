#include "game/weapons/CameraShakeNew.h"

namespace vx {

VX_REFLECT(CameraShakeNew) {}

}  // namespace vx
