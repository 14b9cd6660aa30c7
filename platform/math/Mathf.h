#pragma once
#include <cmath>
#include <limits>

// Scalar helpers for gameplay code. Angles are in degrees unless a name says otherwise;
// Sin/Cos/Tan and friends take radians like the C library.
namespace vx::Mathf {

constexpr float PI = 3.14159265358979323846f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float, as common engines define it. It is not a tolerance: use
// Approximately or an explicit tolerance for comparisons.
constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

// Float-only on purpose: int overloads would make Clamp(f, 0, 1) ambiguous. Use std::clamp and
// friends for integers.
inline float Abs(float f) {
    return std::fabs(f);
}
inline float Min(float a, float b) {
    return a < b ? a : b;
}
inline float Max(float a, float b) {
    return a > b ? a : b;
}
inline float Sqrt(float f) {
    return std::sqrt(f);
}
inline float Sin(float rad) {
    return std::sin(rad);
}
inline float Cos(float rad) {
    return std::cos(rad);
}
inline float Tan(float rad) {
    return std::tan(rad);
}
inline float Asin(float f) {
    return std::asin(f);
}
inline float Acos(float f) {
    return std::acos(f);
}
inline float Atan(float f) {
    return std::atan(f);
}
inline float Atan2(float y, float x) {
    return std::atan2(y, x);
}
inline float Pow(float f, float p) {
    return std::pow(f, p);
}
inline float Exp(float p) {
    return std::exp(p);
}
inline float Log(float f) {
    return std::log(f);
}
inline float Floor(float f) {
    return std::floor(f);
}
inline float Ceil(float f) {
    return std::ceil(f);
}

// 1 for zero and positive values, -1 for negative ones (so Sign never returns 0).
inline float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

inline float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
inline float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);

// Moves towards target by at most maxDelta without passing it; a negative maxDelta moves away.
float MoveTowards(float current, float target, float maxDelta);

// Wraps t into [0, length). A length <= 0 (or non-finite input) returns 0.
float Repeat(float t, float length);
// Bounces t between 0 and length. A length <= 0 returns 0.
float PingPong(float t, float length);

// Shortest signed difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Like Lerp but takes the short way round; the result is not wrapped into [0, 360).
float LerpAngle(float a, float b, float t);
// Like MoveTowards but takes the short way round; returns target itself once within maxDelta.
float MoveTowardsAngle(float current, float target, float maxDelta);

// True when a and b differ by less than a millionth of the larger magnitude.
bool Approximately(float a, float b);

// Rounds halves to the nearest even number (2.5 -> 2, 3.5 -> 4), like common engines.
float Round(float f);
// The Int variants saturate to the int range and map NaN to 0 instead of invoking UB.
int RoundToInt(float f);
int FloorToInt(float f);
int CeilToInt(float f);

// Critically damped approach of target over roughly smoothTime seconds, never overshooting.
// currentVelocity carries state between calls. A deltaTime <= 0 returns current unchanged.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime);
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
}

}  // namespace vx::Mathf
