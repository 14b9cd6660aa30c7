/*
 * Holds the conversions between float and byte colours, indexed channel access and text output.
 * Byte colours are blended by going through Color and back, so rounding happens once, at the end.
 */
#include "platform/math/Color.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace vx {

namespace {

std::uint8_t ToByte(float f) {
    if (!(f > 0.0f)) return 0;  // Also NaN.
    if (f >= 1.0f) return 255;
    // Rounds rather than truncates: 0.5 gives 127.5, stored as 128.
    return static_cast<std::uint8_t>(std::lround(f * 255.0f));
}

}  // namespace

Color::Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

float& Color::operator[](int i) {
    switch (i) {
        case 0:
            return r;
        case 1:
            return g;
        case 2:
            return b;
        case 3:
            return a;
        default:
            throw std::out_of_range("Color index out of range");
    }
}

float Color::operator[](int i) const {
    // The cast only reuses the switch above; the channel is read, not written.
    return const_cast<Color&>(*this)[i];
}

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(Color32 x, Color32 y, float t) {
    return Color32(Color::Lerp(Color(x), Color(y), t));
}

std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

std::ostream& operator<<(std::ostream& os, Color32 c) {
    // Cast to int because a uint8_t would be streamed as a character.
    return os << "RGBA(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
              << ')';
}

}  // namespace vx
