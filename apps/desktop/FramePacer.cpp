#include "apps/desktop/FramePacer.h"

#include <cmath>

namespace vx {

int FramePacer::Advance(double realSeconds) {
    if (std::isfinite(realSeconds) && realSeconds > 0) banked_ += realSeconds;
    // A hair of slack so that a 60 Hz display on a 1/60 s step never skips for rounding.
    constexpr double kSlack = 1e-6;
    int due = 0;
    while (banked_ + kSlack >= step_ && due < maxSteps_) {
        banked_ -= step_;
        ++due;
    }
    if (due == maxSteps_ && banked_ >= step_) banked_ = 0;
    return due;
}

}  // namespace vx
