/*
 * Hands back the stored time, so repeated reads agree until it is set.
 */
#include "platform/core/FixedClock.h"

namespace vx {

DateTime FixedClock::Now() const {
    return now_;
}

}  // namespace vx
