/*
 * Implements the Vector2 operations that need a square root, an angle, an exception or a stream.
 * They work on copies and share no state; SignedAngle only adds a sign to the result of Angle.
 */
#include "platform/math/Vector2.h"

#include <ostream>
#include <stdexcept>

namespace vx {

float& Vector2::operator[](int i) {
    if (i == 0) return x;
    if (i == 1) return y;
    throw std::out_of_range("Vector2 index out of range");
}

float Vector2::operator[](int i) const {
    // The cast only reuses the bounds check above; the element is read and returned by value.
    return const_cast<Vector2&>(*this)[i];
}

Vector2 Vector2::normalized() const {
    float mag = magnitude();
    if (mag > kEpsilon) return *this / mag;
    return zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 to = target - current;
    float sqrDist = to.sqrMagnitude();
    // The zero test prevents a division by zero below. A negative delta must skip the squared
    // comparison, where its sign would vanish; it then moves away from target. From (0, 0) to (3,
    // 4) with delta 2, 25 > 4, so the result is (1.2, 1.6).
    if (sqrDist == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + to / Mathf::Sqrt(sqrDist) * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    // The limit applies to the product of squared lengths: two vectors of length 1e-4 give 1e-16
    // and return 0.
    if (from.sqrMagnitude() * to.sqrMagnitude() < kEpsilonNormalSqrt) return 0.0f;
    // atan2 keeps small angles precise where acos of a dot product would not.
    float cross = from.x * to.y - from.y * to.x;
    return Mathf::Atan2(Mathf::Abs(cross), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    float cross = from.x * to.y - from.y * to.x;
    // A cross of exactly 0 counts as positive, so opposite vectors can give 180 rather than -180.
    return Angle(from, to) * (cross < 0.0f ? -1.0f : 1.0f);
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    // Written as a negation so that a NaN maxLength also gives zero.
    if (!(maxLength > 0.0f)) return zero();
    float sqr = v.sqrMagnitude();
    if (sqr > maxLength * maxLength) return v / Mathf::Sqrt(sqr) * maxLength;
    return v;
}

std::ostream& operator<<(std::ostream& os, Vector2 v) {
    return os << '(' << v.x << ", " << v.y << ')';
}

}  // namespace vx
