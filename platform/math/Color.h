/*
 * Defines a float colour for arithmetic and a byte colour for storage. Each converts implicitly to
 * the other, so maths is done in Color and the result is narrowed to Color32 at the end. Color's
 * operators do not clamp; limiting to 0..1 happens in the conversion to bytes.
 */
#pragma once
#include <cstdint>
#include <iosfwd>

#include "platform/math/Mathf.h"
#include "platform/math/Vector4.h"

namespace vx {

// Declared early because Color's converting constructor names it before its definition.
struct Color32;

// Linear RGBA with float channels, nominally 0..1 (HDR values above 1 are allowed).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Defaults to opaque, so Color() equals black(), not clear().
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    Color(Color32 c);  // NOLINT(google-explicit-constructor): lossless.
    constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // The warmer yellow that common engines use, not pure (1, 1, 0).
    static constexpr Color yellow() { return {1.0f, 0.92f, 0.016f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Index 0..3 is r, g, b, a; anything else throws std::out_of_range.
    float& operator[](int i);
    float operator[](int i) const;

    // Perceptual luminance (Rec. 601 weights).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out. The result exceeds 1 for HDR colours.
    float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    // A t outside 0..1 extrapolates: from 0.2 to 0.6 with t = 1.5 gives 0.8.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
};

// Alpha is added too, so two opaque colours sum to alpha 2.
constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
// Subtracting one opaque colour from another leaves alpha 0.
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Channel-wise modulation, alpha included.
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
// Scales alpha as well: white() * 0.5f is grey at half alpha. Restore a afterwards to change
// brightness only.
constexpr Color operator*(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, Color c) {
    return c * s;
}
constexpr Color operator/(Color c, float s) {
    return {c.r / s, c.g / s, c.b / s, c.a / s};
}
// Approximate, like Vector4.
constexpr bool operator==(Color x, Color y) {
    // Goes through Vector4 to share its tolerance.
    return static_cast<Vector4>(x) == static_cast<Vector4>(y);
}
constexpr bool operator!=(Color x, Color y) {
    return !(x == y);
}

// 8-bit RGBA, as stored in textures and vertex colours.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Clamps each channel to [0, 1] and rounds to the nearest step; NaN becomes 0.
    Color32(Color c);  // NOLINT(google-explicit-constructor)

    // Takes t clamped to 0..1, as Color::Lerp does. Halfway from 0 to 255 gives 128.
    static Color32 Lerp(Color32 x, Color32 y, float t);
};

// Exact, unlike Color's comparison. Comparing a Color with a Color32 directly is ambiguous, since
// either side could convert, so convert one explicitly.
constexpr bool operator==(Color32 x, Color32 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(Color32 x, Color32 y) {
    return !(x == y);
}

std::ostream& operator<<(std::ostream& os, Color c);
std::ostream& operator<<(std::ostream& os, Color32 c);

}  // namespace vx
