#pragma once
#include "platform/core/Clock.h"

namespace vx {

// A clock that only moves when told to.
class FixedClock : public Clock {
  public:
    explicit FixedClock(DateTime now = DateTime()) : now_(now) {}
    DateTime Now() const override;
    void Set(DateTime now) { now_ = now; }
    void Advance(TimeSpan span) { now_ = now_ + span; }

  private:
    DateTime now_;
};

}  // namespace vx
