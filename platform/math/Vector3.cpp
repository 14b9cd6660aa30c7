/*
 * Implements the longer Vector3 operations, from indexing and normalizing to projection and
 * turning. All of them work on values and share no state. RotateTowards is the most involved: it
 * hands (near) zero vectors to MoveTowards and asks AnyPerpendicular for a turning direction when
 * the two vectors are opposite. Angle and SignedAngle return degrees, while RotateTowards takes
 * radians.
 */
#include "platform/math/Vector3.h"

#include <ostream>
#include <stdexcept>

namespace vx {

float& Vector3::operator[](int i) {
    switch (i) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            throw std::out_of_range("Vector3 index out of range");
    }
}

float Vector3::operator[](int i) const {
    return const_cast<Vector3&>(*this)[i];
}

Vector3 Vector3::normalized() const {
    float mag = magnitude();
    if (mag > kEpsilon) return *this / mag;
    return zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 to = target - current;
    float sqrDist = to.sqrMagnitude();
    // A target already reached returns here, before the division by the distance. A negative delta
    // never counts as arrival, so it steps away from target.
    if (sqrDist == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + to / Mathf::Sqrt(sqrDist) * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    if (from.sqrMagnitude() * to.sqrMagnitude() < kEpsilonNormalSqrt) return 0.0f;
    // atan2 keeps small angles precise where acos of a dot product would not.
    return Mathf::Atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The axis supplies only the sign, so its length does not matter and the angle is not measured
    // in the plane perpendicular to it. A zero dot product counts as positive.
    float sign = Dot(axis, Cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return Angle(from, to) * sign;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    if (!(maxLength > 0.0f)) return zero();
    float sqr = v.sqrMagnitude();
    if (sqr > maxLength * maxLength) return v / Mathf::Sqrt(sqr) * maxLength;
    return v;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqr = Dot(onNormal, onNormal);
    if (sqr < Mathf::Epsilon * 8.0f) return zero();
    // Dividing by the squared length lets onNormal have other than unit length: (3, 4, 0) onto (2,
    // 0, 0) gives 6 / 4 = 1.5, hence (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::AnyPerpendicular(Vector3 v) {
    Vector3 n = v.normalized();
    if (n == zero()) return zero();
    // Cross with whichever axis is least aligned, to stay well conditioned.
    Vector3 helper = Mathf::Abs(n.y) < 0.9f ? up() : right();
    // The 0.9 limit keeps this cross product well away from zero length. For v = forward the
    // helper is up, and the result is right.
    return Cross(helper, n).normalized();
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float currentMag = current.magnitude();
    float targetMag = target.magnitude();
    // Without a usable direction on both sides there is no angle to turn through, and the
    // divisions below would amplify noise.
    if (currentMag <= kEpsilon || targetMag <= kEpsilon)
        return MoveTowards(current, target, maxMagnitudeDelta);

    Vector3 from = current / currentMag;
    Vector3 to = target / targetMag;
    float newMag = Mathf::MoveTowards(currentMag, targetMag, maxMagnitudeDelta);

    float angle = Mathf::Atan2(Cross(from, to).magnitude(), Dot(from, to));
    // Returning target's own direction here stops an overshoot, so from here on maxRadiansDelta is
    // below angle.
    if (angle <= maxRadiansDelta) return to * newMag;
    // Only matters for a negative delta, since angle - PI is not positive beyond rounding. With an
    // angle of PI / 2 and a delta of -3, step becomes -PI / 2, which points directly away from
    // target.
    float step = Mathf::Max(maxRadiansDelta, angle - Mathf::PI);

    // Unit vector in the rotation plane, perpendicular to from and on target's side.
    Vector3 perp = (to - from * Dot(from, to)).normalized();
    // perp vanishes when the directions are parallel or opposite; angle tells the two cases apart.
    if (perp == zero()) {
        if (angle < Mathf::PI * 0.5f) return from * newMag;  // Same direction: nothing to turn.
        perp = AnyPerpendicular(from);
    }
    Vector3 dir = from * Mathf::Cos(step) + perp * Mathf::Sin(step);
    // Normalizing again removes rounding error, so newMag alone sets the length.
    return dir.normalized() * newMag;
}

std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace vx
