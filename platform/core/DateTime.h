#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/TimeSpan.h"

namespace vx {

// A local calendar date-time to the second, proleptic Gregorian, years 1 to 9999. Arithmetic is
// plain calendar arithmetic (no time zones, no leap seconds) and saturates at MinValue/MaxValue.
class DateTime {
  public:
    constexpr DateTime() = default;  // 0001-01-01 00:00:00

    // nullopt when a field is out of range (including Feb 29 outside leap years).
    static std::optional<DateTime> FromFields(int year, int month, int day, int hour = 0,
                                              int minute = 0, int second = 0);
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for a month outside 1-12

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(seconds_ / 3600 % 24); }
    int Minute() const { return static_cast<int>(seconds_ / 60 % 60); }
    int Second() const { return static_cast<int>(seconds_ % 60); }
    int DayOfYear() const;  // 1-366
    int DayOfWeek() const;  // 0 = Sunday

    DateTime Date() const { return DateTime(seconds_ - seconds_ % 86400); }
    DateTime AddSeconds(int64_t seconds) const;
    DateTime AddMinutes(int64_t minutes) const;
    DateTime AddHours(int64_t hours) const;
    DateTime AddDays(int64_t days) const;

    TimeSpan operator-(DateTime other) const {
        return TimeSpan::FromSeconds(seconds_ - other.seconds_);
    }
    DateTime operator+(TimeSpan span) const { return AddSeconds(span.Ticks()); }
    DateTime operator-(TimeSpan span) const;
    auto operator<=>(const DateTime&) const = default;

    // "YYYY-MM-DD HH:MM:SS".
    std::string ToText() const;
    // Exactly "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD" (midnight); nullopt for anything else.
    static std::optional<DateTime> Parse(std::string_view text);

    // Seconds since 0001-01-01 00:00:00.
    int64_t Ticks() const { return seconds_; }
    static DateTime FromTicks(int64_t seconds);  // saturates

  private:
    struct Civil {
        int year, month, day, dayOfYear;
    };
    constexpr explicit DateTime(int64_t seconds) : seconds_(seconds) {}
    Civil Fields() const;

    int64_t seconds_ = 0;
};

}  // namespace vx
