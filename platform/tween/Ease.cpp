#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace vx {
namespace {

constexpr std::array<std::string_view, kEaseTypeCount> kNames = {
    "linear",          "spring",           "easeInQuad",     "easeOutQuad",    "easeInOutQuad",
    "easeInCubic",     "easeOutCubic",     "easeInOutCubic", "easeInQuart",    "easeOutQuart",
    "easeInOutQuart",  "easeInQuint",      "easeOutQuint",   "easeInOutQuint", "easeInSine",
    "easeOutSine",     "easeInOutSine",    "easeInExpo",     "easeOutExpo",    "easeInOutExpo",
    "easeInCirc",      "easeOutCirc",      "easeInOutCirc",  "easeInBounce",   "easeOutBounce",
    "easeInOutBounce", "easeInBack",       "easeOutBack",    "easeInOutBack",  "easeInElastic",
    "easeOutElastic",  "easeInOutElastic", "punch",
};

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kBackOvershoot = 1.70158;
// Scaling the overshoot for the two-sided back curve keeps its dip the same ~10% as one side.
constexpr double kInOutBackOvershoot = kBackOvershoot * 1.525;
constexpr double kElasticPeriod = 0.3;
constexpr double kInOutElasticPeriod = 0.3 * 1.5;
constexpr double kPunchPeriod = 0.3;

double OutBounce(double t) {
    if (t < 1.0 / 2.75) return 7.5625 * t * t;
    if (t < 2.0 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

double InBounce(double t) {
    return 1.0 - OutBounce(1.0 - t);
}

// Amplitude equal to the full change puts the phase offset at a quarter period.
double ElasticWave(double t, double period) {
    const double shift = period / 4.0;
    return std::sin((t - shift) * kTwoPi / period);
}

// t is strictly inside (0,1): the endpoints are pinned by the caller.
double Fraction(EaseType type, double t) {
    switch (type) {
        case EaseType::linear:
            return t;
        case EaseType::spring:
            return (std::sin(kPi * t * (0.2 + 2.5 * t * t * t)) * std::pow(1.0 - t, 2.2) + t) *
                   (1.0 + 1.2 * (1.0 - t));
        case EaseType::easeInQuad:
            return t * t;
        case EaseType::easeOutQuad:
            return -t * (t - 2.0);
        case EaseType::easeInOutQuad:
            t *= 2.0;
            if (t < 1.0) return 0.5 * t * t;
            t -= 1.0;
            return -0.5 * (t * (t - 2.0) - 1.0);
        case EaseType::easeInCubic:
            return t * t * t;
        case EaseType::easeOutCubic:
            t -= 1.0;
            return t * t * t + 1.0;
        case EaseType::easeInOutCubic:
            t *= 2.0;
            if (t < 1.0) return 0.5 * t * t * t;
            t -= 2.0;
            return 0.5 * (t * t * t + 2.0);
        case EaseType::easeInQuart:
            return t * t * t * t;
        case EaseType::easeOutQuart:
            t -= 1.0;
            return -(t * t * t * t - 1.0);
        case EaseType::easeInOutQuart:
            t *= 2.0;
            if (t < 1.0) return 0.5 * t * t * t * t;
            t -= 2.0;
            return -0.5 * (t * t * t * t - 2.0);
        case EaseType::easeInQuint:
            return t * t * t * t * t;
        case EaseType::easeOutQuint:
            t -= 1.0;
            return t * t * t * t * t + 1.0;
        case EaseType::easeInOutQuint:
            t *= 2.0;
            if (t < 1.0) return 0.5 * t * t * t * t * t;
            t -= 2.0;
            return 0.5 * (t * t * t * t * t + 2.0);
        case EaseType::easeInSine:
            return 1.0 - std::cos(t * kPi / 2.0);
        case EaseType::easeOutSine:
            return std::sin(t * kPi / 2.0);
        case EaseType::easeInOutSine:
            return -0.5 * (std::cos(kPi * t) - 1.0);
        case EaseType::easeInExpo:
            return std::exp2(10.0 * (t - 1.0));
        case EaseType::easeOutExpo:
            return 1.0 - std::exp2(-10.0 * t);
        case EaseType::easeInOutExpo:
            t *= 2.0;
            if (t < 1.0) return 0.5 * std::exp2(10.0 * (t - 1.0));
            return 0.5 * (2.0 - std::exp2(-10.0 * (t - 1.0)));
        case EaseType::easeInCirc:
            return 1.0 - std::sqrt(1.0 - t * t);
        case EaseType::easeOutCirc:
            t -= 1.0;
            return std::sqrt(1.0 - t * t);
        case EaseType::easeInOutCirc:
            t *= 2.0;
            if (t < 1.0) return -0.5 * (std::sqrt(1.0 - t * t) - 1.0);
            t -= 2.0;
            return 0.5 * (std::sqrt(1.0 - t * t) + 1.0);
        case EaseType::easeInBounce:
            return InBounce(t);
        case EaseType::easeOutBounce:
            return OutBounce(t);
        case EaseType::easeInOutBounce:
            if (t < 0.5) return 0.5 * InBounce(2.0 * t);
            return 0.5 * OutBounce(2.0 * t - 1.0) + 0.5;
        case EaseType::easeInBack: {
            const double s = kBackOvershoot;
            return t * t * ((s + 1.0) * t - s);
        }
        case EaseType::easeOutBack: {
            const double s = kBackOvershoot;
            t -= 1.0;
            return t * t * ((s + 1.0) * t + s) + 1.0;
        }
        case EaseType::easeInOutBack: {
            const double s = kInOutBackOvershoot;
            t *= 2.0;
            if (t < 1.0) return 0.5 * (t * t * ((s + 1.0) * t - s));
            t -= 2.0;
            return 0.5 * (t * t * ((s + 1.0) * t + s) + 2.0);
        }
        case EaseType::easeInElastic:
            t -= 1.0;
            return -std::exp2(10.0 * t) * ElasticWave(t, kElasticPeriod);
        case EaseType::easeOutElastic:
            return std::exp2(-10.0 * t) * ElasticWave(t, kElasticPeriod) + 1.0;
        case EaseType::easeInOutElastic:
            t = 2.0 * t - 1.0;
            if (t < 0.0) return -0.5 * std::exp2(10.0 * t) * ElasticWave(t, kInOutElasticPeriod);
            return 0.5 * std::exp2(-10.0 * t) * ElasticWave(t, kInOutElasticPeriod) + 1.0;
        case EaseType::punch:
            break;  // handled by the caller
    }
    return t;
}

double PunchWave(double value) {
    if (!(value > 0.0 && value < 1.0)) return 0.0;
    return std::exp2(-10.0 * value) * std::sin(value * kTwoPi / kPunchPeriod);
}

}  // namespace

std::optional<EaseType> ParseEase(std::string_view name) {
    for (int i = 0; i < kEaseTypeCount; ++i) {
        if (kNames[i] == name) return static_cast<EaseType>(i);
    }
    return std::nullopt;
}

std::string_view EaseName(EaseType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kEaseTypeCount) return {};
    return kNames[index];
}

float Ease(EaseType type, float start, float end, float value) {
    // Double keeps start + change * f from overflowing for ranges near the float limits.
    const double from = start;
    const double change = static_cast<double>(end) - from;
    if (type == EaseType::punch) return static_cast<float>(from + change * PunchWave(value));
    if (!(value > 0.0f)) return start;
    if (value >= 1.0f) return end;
    return static_cast<float>(from + change * Fraction(type, value));
}

float EaseFraction(EaseType type, float value) {
    return Ease(type, 0.0f, 1.0f, value);
}

float Punch(float amplitude, float value) {
    return static_cast<float>(amplitude * PunchWave(value));
}

}  // namespace vx
