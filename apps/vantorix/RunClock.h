#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/FixedClock.h"

namespace vx {

// A run's clock follows its game time, so that nothing in a headless run reads the wall clock.
class RunClock {
  public:
    RunClock();
    std::shared_ptr<FixedClock> clock() const { return clock_; }
    void Advance(double seconds);
    // An engine on this clock, with the run's seed and, when a path is given, that store on disk.
    EngineConfig ConfigFor(std::optional<uint32_t> seed, const std::string& prefsPath) const;

  private:
    DateTime start_;
    std::shared_ptr<FixedClock> clock_;
    double elapsed_ = 0;
};

}  // namespace vx
