#pragma once
#include "platform/core/Clock.h"

namespace vx {

// The machine's local time, to the second.
class SystemClock : public Clock {
  public:
    DateTime Now() const override;
};

}  // namespace vx
