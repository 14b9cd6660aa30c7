/*
 * Converts between calendar fields and a single count of seconds since the start of year 1, and
 * does date arithmetic on that count. Fields are checked before they become a count, and sums are
 * clamped to the supported years, so the count stays between zero and the last second of year
 * 9999. Reading a field splits the count again through the 400, 100, 4 and 1 year cycles.
 */
#include "platform/core/DateTime.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace vx {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int kDaysPer400Years = 146097;
constexpr int kDaysPer100Years = 36524;
constexpr int kDaysPer4Years = 1461;
// Days before each month, non-leap year.
constexpr int kDaysBefore[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

int64_t DaysFromCivil(int year, int month, int day) {
    // Whole years before this one. For 2024-03-01, y is 2023: 738395 + 505 - 20 + 5 days, plus 59
    // for January and February and 1 for the leap day, gives 738945. The month must be from 1 to
    // 12, as it indexes the table.
    int64_t y = year - 1;
    int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + kDaysBefore[month - 1] + day - 1;
    if (month > 2 && DateTime::IsLeapYear(year)) ++days;
    return days;
}

// The start of the day after 9999-12-31, less one second.
const int64_t kMaxSeconds = (DaysFromCivil(9999, 12, 31) + 1) * kSecondsPerDay - 1;

// Does no bounds check: the caller must know that text reaches at + count. On false, value may
// hold the digits read so far.
bool Digits(std::string_view text, size_t at, size_t count, int& value) {
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

std::optional<DateTime> DateTime::FromFields(int year, int month, int day, int hour, int minute,
                                             int second) {
    // The month is tested before it is used to index the day table.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return DateTime(DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 +
                    second);
}

DateTime DateTime::MaxValue() {
    return DateTime(kMaxSeconds);
}

DateTime DateTime::FromTicks(int64_t seconds) {
    if (seconds < 0) return MinValue();
    // Clamping at both ends keeps the count from going negative, so the divisions and remainders
    // elsewhere round the way they need.
    if (seconds > kMaxSeconds) return MaxValue();
    return DateTime(seconds);
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsLeapYear(year)) return 29;
    // The table's 13th entry serves December: 365 - 334 = 31.
    return kDaysBefore[month] - kDaysBefore[month - 1];
}

DateTime::Civil DateTime::Fields() const {
    int64_t d = seconds_ / kSecondsPerDay;
    // For 0400-12-31, d is 146096. Both quotients that would come out as 4 are held at 3, leaving
    // n100 = 3, n4 = 24, n1 = 3 and d = 365, which is year 400, day 366.
    int64_t n400 = d / kDaysPer400Years;
    d %= kDaysPer400Years;
    // The last day of a 100- or 4-year cycle belongs to the cycle, not to the next.
    int64_t n100 = std::min<int64_t>(d / kDaysPer100Years, 3);
    d -= n100 * kDaysPer100Years;
    int64_t n4 = d / kDaysPer4Years;
    d %= kDaysPer4Years;
    int64_t n1 = std::min<int64_t>(d / 365, 3);
    d -= n1 * 365;

    Civil c{};
    c.year = static_cast<int>(1 + 400 * n400 + 100 * n100 + 4 * n4 + n1);
    c.dayOfYear = static_cast<int>(d) + 1;
    // The leap day shifts the month starts from March on. Day index 59 is February 29 in a leap
    // year and March 1 in others.
    int leap = IsLeapYear(c.year) ? 1 : 0;
    int month = 1;
    while (month < 12 && d >= kDaysBefore[month] + (month >= 2 ? leap : 0)) ++month;
    c.month = month;
    c.day = static_cast<int>(d) - kDaysBefore[month - 1] - (month > 2 ? leap : 0) + 1;
    return c;
}

int DateTime::Year() const {
    return Fields().year;
}
int DateTime::Month() const {
    return Fields().month;
}
int DateTime::Day() const {
    return Fields().day;
}
int DateTime::DayOfYear() const {
    return Fields().dayOfYear;
}
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const {
    // The added 1 makes day 0, a Monday, come out as 1. Day 738945, 2024-03-01, gives 5, a Friday.
    return static_cast<int>((seconds_ / kSecondsPerDay + 1) % 7);
}

DateTime DateTime::AddSeconds(int64_t seconds) const {
    int64_t sum = 0;
    if (__builtin_add_overflow(seconds_, seconds, &sum))
        return seconds > 0 ? MaxValue() : MinValue();
    return FromTicks(sum);
}

namespace {
int64_t Scaled(int64_t count, int64_t unit) {
    int64_t out = 0;
    // An overflowing product becomes the int64 limit of the same sign, which AddSeconds then
    // clamps to MaxValue or MinValue. Units are positive, so the sign of count decides.
    if (__builtin_mul_overflow(count, unit, &out))
        return count > 0 ? std::numeric_limits<int64_t>::max()
                         : std::numeric_limits<int64_t>::min();
    return out;
}
}  // namespace

DateTime DateTime::AddMinutes(int64_t minutes) const {
    return AddSeconds(Scaled(minutes, 60));
}
DateTime DateTime::AddHours(int64_t hours) const {
    return AddSeconds(Scaled(hours, 3600));
}
DateTime DateTime::AddDays(int64_t days) const {
    return AddSeconds(Scaled(days, kSecondsPerDay));
}

DateTime DateTime::operator-(TimeSpan span) const {
    // The lowest int64 has no positive counterpart, so negating it would overflow. Subtracting so
    // negative a span moves forward, hence MaxValue.
    if (span.Ticks() == std::numeric_limits<int64_t>::min()) return MaxValue();
    return AddSeconds(-span.Ticks());
}

std::string DateTime::ToText() const {
    Civil c = Fields();
    char buf[32];
    // Zero padding keeps the text at 19 characters, the long form Parse accepts, and makes text
    // order match time order.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, Hour(),
                  Minute(), Second());
    return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // With the length fixed at 10 or 19, the indexes below are in range. Digits and separators are
    // checked here, while "2023-02-29" passes them and is refused by FromFields.
    if (text.size() != 10 && text.size() != 19) return std::nullopt;
    int year, month, day, hour = 0, minute = 0, second = 0;
    if (!Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) ||
        text[7] != '-' || !Digits(text, 8, 2, day))
        return std::nullopt;
    if (text.size() == 19 &&
        (text[10] != ' ' || !Digits(text, 11, 2, hour) || text[13] != ':' ||
         !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second)))
        return std::nullopt;
    return FromFields(year, month, day, hour, minute, second);
}

}  // namespace vx
