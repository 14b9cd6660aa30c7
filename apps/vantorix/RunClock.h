#pragma once
#include <memory>

#include "platform/core/DateTime.h"
#include "platform/core/FixedClock.h"

namespace vx {

// A run's clock follows its game time, so that nothing in a headless run reads the wall clock.
class RunClock {
  public:
    RunClock();
    std::shared_ptr<FixedClock> clock() const { return clock_; }
    void Advance(double seconds);

  private:
    DateTime start_;
    std::shared_ptr<FixedClock> clock_;
    double elapsed_ = 0;
};

}  // namespace vx
