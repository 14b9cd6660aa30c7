#pragma once
#include "platform/core/DateTime.h"

namespace vx {

// Where the current local time comes from; tests substitute a FixedClock.
class Clock {
  public:
    virtual ~Clock();
    virtual DateTime Now() const = 0;
};

}  // namespace vx
