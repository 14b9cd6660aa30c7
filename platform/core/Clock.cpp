#include "platform/core/Clock.h"

namespace vx {

Clock::~Clock() = default;

}  // namespace vx
