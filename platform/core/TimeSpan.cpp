/*
 * Converts the whole-second count to fractional units and to text. The conversions divide in
 * double, so 90 seconds gives 1.5 minutes where Minutes() truncates to 1.
 */
#include "platform/core/TimeSpan.h"

#include <cstdio>

namespace vx {

double TimeSpan::TotalSeconds() const {
    return static_cast<double>(seconds_);
}
double TimeSpan::TotalMinutes() const {
    return static_cast<double>(seconds_) / 60.0;
}
double TimeSpan::TotalHours() const {
    return static_cast<double>(seconds_) / 3600.0;
}
double TimeSpan::TotalDays() const {
    return static_cast<double>(seconds_) / 86400.0;
}

std::string TimeSpan::ToText() const {
    // Via unsigned so that the most negative span has a magnitude too.
    uint64_t s =
        seconds_ < 0 ? 0 - static_cast<uint64_t>(seconds_) : static_cast<uint64_t>(seconds_);
    unsigned long long days = s / 86400;
    unsigned h = static_cast<unsigned>(s / 3600 % 24), m = static_cast<unsigned>(s / 60 % 60),
             sec = static_cast<unsigned>(s % 60);
    char buf[48];
    // Days show only from one full day on: 90061 seconds gives "1.01:01:01", 3661 gives "01:01:01"
    // and -5 gives "-00:00:05".
    if (days > 0)
        std::snprintf(buf, sizeof buf, "%s%llu.%02u:%02u:%02u", seconds_ < 0 ? "-" : "", days, h, m,
                      sec);
    else
        std::snprintf(buf, sizeof buf, "%s%02u:%02u:%02u", seconds_ < 0 ? "-" : "", h, m, sec);
    return buf;
}

}  // namespace vx
