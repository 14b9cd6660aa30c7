/*
 * Defines the four-component vector and its arithmetic, nearly all of it inline and constexpr. All
 * four components are treated alike: w takes part in lengths, dot products, interpolation and
 * comparison, and nothing here divides by it. Code that uses w to tell points from directions must
 * therefore keep track of what each operation does to it.
 */
#pragma once
#include <iosfwd>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace vx {

// Homogeneous coordinates and matrix columns.
struct Vector4 {
    // Serves both as the distance tolerance of operator== and as the shortest length normalized()
    // will scale.
    static constexpr float kEpsilon = 1e-5f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w is spelled out because a point (1) and a direction (0) differ.
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). Being
    // explicit keeps that loss visible at the call.
    constexpr explicit operator Vector3() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Index 0..3 is x, y, z, w; anything else throws std::out_of_range.
    float& operator[](int i);
    float operator[](int i) const;

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Zero for vectors shorter than kEpsilon.
    Vector4 normalized() const;

    // The operand arrives by value, so v += v adds an unchanged copy of v.
    constexpr Vector4& operator+=(Vector4 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    constexpr Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    static constexpr float Dot(Vector4 a, Vector4 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // A t outside [0, 1] extrapolates: from 2 to 6 with t = 1.5 gives 8. At t = 1 rounding may
    // leave the result slightly off b.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t};
    }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
};

// Adding a direction (w 0) to a point (w 1) leaves a point.
constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
// The difference of two points has w = 1 - 1 = 0, which makes it a direction.
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(Vector4 a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4 operator*(Vector4 a, float s) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
constexpr Vector4 operator*(float s, Vector4 a) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
// No check for zero: dividing by 0 yields infinities or NaN, which is why normalized() tests the
// length first.
constexpr Vector4 operator/(Vector4 a, float s) {
    return {a.x / s, a.y / s, a.z / s, a.w / s};
}
// Approximate, like Vector3.
constexpr bool operator==(Vector4 a, Vector4 b) {
    // Comparing squares avoids a square root. The tolerance is not transitive, so a == b and b ==
    // c do not imply a == c; a NaN component makes vectors unequal, even to themselves.
    return (a - b).sqrMagnitude() < Vector4::kEpsilon * Vector4::kEpsilon;
}
constexpr bool operator!=(Vector4 a, Vector4 b) {
    return !(a == b);
}

std::ostream& operator<<(std::ostream& os, Vector4 v);

}  // namespace vx
