#include "platform/tween/AlphaTarget.h"

namespace vx {

// Out of line so the vtable lives in one unit.
AlphaTarget::~AlphaTarget() = default;

}  // namespace vx
