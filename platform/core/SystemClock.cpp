#include "platform/core/SystemClock.h"

#include <algorithm>
#include <ctime>

namespace vx {

DateTime SystemClock::Now() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return DateTime();
    // A leap second shows as :60; the calendar here has none.
    return DateTime::FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                local.tm_hour, local.tm_min, std::min(local.tm_sec, 59))
        .value_or(DateTime());
}

}  // namespace vx
