/*
 * Keeps a clock that starts at 1 January 2024 and moves by the seconds passed to Advance, and
 * builds engine configs that share it, so their engines see the time set here.
 */
#include "apps/vantorix/RunClock.h"

#include <cmath>

#include "platform/core/TimeSpan.h"

namespace vx {

RunClock::RunClock()
    : start_(*DateTime::FromFields(2024, 1, 1)), clock_(std::make_shared<FixedClock>(start_)) {}

void RunClock::Advance(double seconds) {
    elapsed_ += seconds;
    // The 1e-9 lets a rounded sum such as 4.9999999999 count as 5 whole seconds.
    clock_->Set(start_ + TimeSpan::FromSeconds(static_cast<int64_t>(std::floor(elapsed_ + 1e-9))));
}

EngineConfig RunClock::ConfigFor(std::optional<uint32_t> seed, const std::string& prefsPath) const {
    EngineConfig cfg;
    cfg.seed = seed;
    if (!prefsPath.empty()) {
        cfg.prefsPath = prefsPath;
        cfg.prefsInMemory = false;
    }
    cfg.clock = clock_;
    return cfg;
}

}  // namespace vx
