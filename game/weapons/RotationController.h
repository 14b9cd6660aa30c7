#pragma once
#include "platform/core/Core.h"

namespace vx {

// Switched on and off by the level controller; its behaviour comes with the aiming work.
class RotationController : public Component {};

}  // namespace vx
