/*
 * Wraps, steps, rounds and smooths single floats, reducing the harder cases to a few shared
 * helpers. Angle arithmetic goes through DeltaAngle, which uses Repeat to find the short way round
 * before a lerp or step is taken. Conversions to int end in one saturating cast. Nothing is stored
 * here: SmoothDamp keeps its state in the caller's velocity variable.
 */
#include "platform/math/Mathf.h"

#include <climits>

namespace vx::Mathf {

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    if (!(length > 0.0f) || !std::isfinite(t) || !std::isfinite(length)) return 0.0f;
    // floor, unlike fmod, wraps negative t upwards: Repeat(-30, 360) is -30 + 360 = 330.
    float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on length (e.g. a tiny negative t); keep the range half-open.
    if (r >= length || r < 0.0f) return 0.0f;
    return r;
}

float PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // The goal is left unwrapped so the step can cross the seam: 350 towards 10 by 5 aims at 370
    // and gives 355.
    return MoveTowards(current, current + delta, maxDelta);
}

bool Approximately(float a, float b) {
    // The Epsilon term lets two zeros match, since 0 < 0 would fail.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Round(float f) {
    if (!std::isfinite(f)) return f;
    float lower = std::floor(f);
    float frac = f - lower;
    if (frac < 0.5f) return lower;
    if (frac > 0.5f) return lower + 1.0f;
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

namespace {
int SaturatingInt(float f) {
    if (std::isnan(f)) return 0;
    // INT_MAX becomes 2147483648 as a float, one past the int range, so equality has to saturate
    // too.
    if (f >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (f <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(f);
}
}  // namespace

int RoundToInt(float f) {
    return SaturatingInt(Round(f));
}
int FloorToInt(float f) {
    return SaturatingInt(std::floor(f));
}
int CeilToInt(float f) {
    return SaturatingInt(std::ceil(f));
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    // Cheap Pade-style approximation of exp(-omega * dt), accurate for the small x of a frame.
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the gap limits the speed: maxSpeed 10 and smoothTime 0.5 allow a gap of 5.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Both sides agree when output has passed the real target, so it snaps there and drops the
    // velocity.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

}  // namespace vx::Mathf
