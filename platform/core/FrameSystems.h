#pragma once
#include <vector>

#include "platform/core/EngineSystem.h"

namespace vx {

// The platform's systems, one row each: every engine creates them in this order, and the
// systems that fill a hook run in this order within it. Defined in platform/systems, the module
// above every system, so that core includes none of them.
const std::vector<SystemSlot>& FrameSystems();

}  // namespace vx
