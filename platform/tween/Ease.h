#pragma once
#include <optional>
#include <string_view>

namespace vx {

// Names match the enumerators exactly so content files can refer to them verbatim.
enum class EaseType {
    linear,
    spring,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    punch,  // keep last: kEaseTypeCount relies on it
};

inline constexpr int kEaseTypeCount = static_cast<int>(EaseType::punch) + 1;

// Case-sensitive; unknown names give nullopt so the caller can report them.
std::optional<EaseType> ParseEase(std::string_view name);
// Empty for values outside the enumeration.
std::string_view EaseName(EaseType type);

// Interpolates from start to end along the curve; value is the elapsed fraction.
// value is clamped to [0,1] (NaN counts as 0), value 0 gives start and value 1 gives end
// exactly. punch is the exception: it swings towards end and settles back on start.
// Unknown types fall back to linear.
float Ease(EaseType type, float start, float end, float value);
float EaseFraction(EaseType type, float value);

// Decaying oscillation for punch tweens; 0 at both ends (and outside [0,1] or for NaN).
float Punch(float amplitude, float value);

}  // namespace vx
