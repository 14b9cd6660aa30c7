/*
 * Keeps a duration as one signed 64-bit count of seconds. The factories scale their unit to
 * seconds, the operators work on that count alone, and the component getters split it again on
 * each call.
 */
#pragma once
#include <compare>
#include <cstdint>
#include <string>

namespace vx {

// A signed span of whole seconds. Components of a negative span are negative, so that
// Days()*86400 + Hours()*3600 + Minutes()*60 + Seconds() == total seconds.
class TimeSpan {
  public:
    constexpr TimeSpan() = default;

    static constexpr TimeSpan FromSeconds(int64_t s) { return TimeSpan(s); }
    // The product is plain int64_t arithmetic and has to fit; the same goes for hours and days.
    static constexpr TimeSpan FromMinutes(int64_t m) { return TimeSpan(m * 60); }
    static constexpr TimeSpan FromHours(int64_t h) { return TimeSpan(h * 3600); }
    static constexpr TimeSpan FromDays(int64_t d) { return TimeSpan(d * 86400); }

    constexpr int64_t Ticks() const { return seconds_; }  // whole seconds
    double TotalSeconds() const;
    double TotalMinutes() const;
    double TotalHours() const;
    double TotalDays() const;

    // Division and % truncate toward zero, which gives the parts the sign of the whole: -90061
    // seconds reads as -1 day, -1 hour, -1 minute and -1 second.
    constexpr int64_t Days() const { return seconds_ / 86400; }
    constexpr int Hours() const { return static_cast<int>(seconds_ / 3600 % 24); }
    constexpr int Minutes() const { return static_cast<int>(seconds_ / 60 % 60); }
    constexpr int Seconds() const { return static_cast<int>(seconds_ % 60); }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(seconds_ + o.seconds_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(seconds_ - o.seconds_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-seconds_); }
    constexpr TimeSpan operator*(int64_t k) const { return TimeSpan(seconds_ * k); }
    constexpr TimeSpan& operator+=(TimeSpan o) {
        seconds_ += o.seconds_;
        return *this;
    }
    constexpr TimeSpan& operator-=(TimeSpan o) {
        seconds_ -= o.seconds_;
        return *this;
    }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss", for logs and tools.
    std::string ToText() const;

  private:
    // Private and explicit, so callers must name a unit through a factory.
    constexpr explicit TimeSpan(int64_t s) : seconds_(s) {}
    int64_t seconds_ = 0;
};

}  // namespace vx
