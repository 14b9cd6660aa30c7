#pragma once
#include <iosfwd>
#include <type_traits>

#include "platform/math/Vector3.h"

namespace vx {

// Unit quaternion rotation in the left-handed world (+X right, +Y up, +Z forward). A positive
// angle about an axis turns clockwise when looking along the axis: Euler(0, 90, 0) * forward
// is right, Euler(90, 0, 0) * forward is down. Angles are degrees.
struct Quaternion {
    static constexpr float kEpsilon = 1e-6f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {}; }

    // Index 0..3 is x, y, z, w; anything else throws std::out_of_range.
    float& operator[](int i);
    float operator[](int i) const;

    // Rotates about Z first, then X, then Y: AngleAxis(y, up) * AngleAxis(x, right) *
    // AngleAxis(z, forward).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // Angles that Euler() maps back to this rotation, each in [0, 360). At gimbal lock
    // (x = 90 or 270) z is 0 and y carries the whole yaw/roll.
    Vector3 eulerAngles() const;

    // Rotation of deg about axis (any length); identity for a (near) zero axis.
    static Quaternion AngleAxis(float deg, Vector3 axis);
    // deg in [0, 180] about a unit axis; identity gives 0 about right.
    void ToAngleAxis(float& deg, Vector3& axis) const;

    // Rotation whose forward is forward and whose up is as close to up as possible. Zero
    // forward gives identity; up parallel to forward (or zero) falls back to
    // FromToRotation(Vector3::forward(), forward), i.e. the pitch-only turn.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Shortest rotation taking from's direction to to's; identity if either is zero. Opposite
    // directions turn 180 degrees about an arbitrary perpendicular axis.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // Spherical interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shorter arc; cheaper, non-uniform speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta without overshooting. A negative delta
    // turns away, at most to the opposite (180 degrees away) rotation.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    // Angle in degrees, in [0, 180], of the rotation between a and b; q and -q are 0 apart.
    static float Angle(Quaternion a, Quaternion b);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Identity for a zero quaternion.
    static Quaternion Inverse(Quaternion q);
    static Quaternion Normalize(Quaternion q) { return q.normalized(); }

    // Identity for zero or non-finite quaternions rather than NaNs.
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
};

// a * b applies b first, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

namespace detail {
// Four lanes, the last unused: the rotation below in a handful of instructions. Every lane does
// the scalar code's operations in the scalar code's order, so the results are the same bits.
typedef float Lanes __attribute__((vector_size(16)));
inline Lanes CrossLanes(Lanes a, Lanes b) {
    const Lanes ayzx = __builtin_shufflevector(a, a, 1, 2, 0, 3);
    const Lanes azxy = __builtin_shufflevector(a, a, 2, 0, 1, 3);
    const Lanes byzx = __builtin_shufflevector(b, b, 1, 2, 0, 3);
    const Lanes bzxy = __builtin_shufflevector(b, b, 2, 0, 1, 3);
    return ayzx * bzxy - azxy * byzx;
}
}  // namespace detail

// Rotates v; q must be unit length.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    if (std::is_constant_evaluated()) {
        Vector3 u(q.x, q.y, q.z);
        Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }
    using detail::Lanes;
    const Lanes u = {q.x, q.y, q.z, 0};
    const Lanes lv = {v.x, v.y, v.z, 0};
    const Lanes t = detail::CrossLanes(u, lv) * 2.0f;
    const Lanes r = lv + t * q.w + detail::CrossLanes(u, t);
    return {r[0], r[1], r[2]};
}

// Approximate: within about 0.16 degrees. q and -q (the same rotation) compare unequal, as in
// common engines; use Quaternion::Angle to compare rotations regardless of sign.
constexpr bool operator==(Quaternion a, Quaternion b) {
    return Quaternion::Dot(a, b) > 1.0f - Quaternion::kEpsilon;
}
constexpr bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

std::ostream& operator<<(std::ostream& os, Quaternion q);

}  // namespace vx
