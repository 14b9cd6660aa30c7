/*
 * Implements indexing, normalizing and printing for Vector4. The const index operator goes through
 * the mutable one, so both share one bounds check.
 */
#include "platform/math/Vector4.h"

#include <ostream>
#include <stdexcept>

namespace vx {

float& Vector4::operator[](int i) {
    switch (i) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw std::out_of_range("Vector4 index out of range");
    }
}

float Vector4::operator[](int i) const {
    return const_cast<Vector4&>(*this)[i];
}

Vector4 Vector4::normalized() const {
    float mag = magnitude();
    // The length includes w, so this scales to unit 4D length and is not a division by w.
    if (mag > kEpsilon) return *this / mag;
    return zero();
}

std::ostream& operator<<(std::ostream& os, Vector4 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

}  // namespace vx
