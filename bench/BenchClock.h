#pragma once
#include <chrono>

namespace vx::bench {

using Clock = std::chrono::steady_clock;

// The double representation keeps fractions of a microsecond instead of truncating them.
inline double Microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

}  // namespace vx::bench
