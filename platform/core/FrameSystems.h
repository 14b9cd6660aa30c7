#pragma once
#include <vector>

#include "platform/core/EngineSystem.h"

namespace vx {

// The platform's systems, one row each: every engine creates them in this order, and the
// systems that fill a hook run in this order within it.
const std::vector<SystemSlot>& FrameSystems();

}  // namespace vx
