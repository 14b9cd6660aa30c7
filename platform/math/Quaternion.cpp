#include "platform/math/Quaternion.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace vx {

namespace {

constexpr double kPiD = 3.14159265358979323846;

Quaternion Scaled(Quaternion q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}
Quaternion Added(Quaternion a, Quaternion b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// Orthonormal basis (the images of right, up and forward) to quaternion, choosing the
// numerically largest component first so no branch divides by a small number.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    float m00 = r.x, m10 = r.y, m20 = r.z;
    float m01 = u.x, m11 = u.y, m21 = u.z;
    float m02 = f.x, m12 = f.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

// Degrees into [0, 360) as a float; the float rounding of e.g. 359.99999999 must not give 360.
float WrapDegrees(double rad) {
    double deg = rad * (180.0 / kPiD);
    deg = std::fmod(deg, 360.0);
    if (deg < 0.0) deg += 360.0;
    float f = static_cast<float>(deg);
    if (f >= 360.0f || f <= 0.0f) return 0.0f;  // Also turns -0 into 0.
    return f;
}

}  // namespace

float& Quaternion::operator[](int i) {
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
            throw std::out_of_range("Quaternion index out of range");
    }
}

float Quaternion::operator[](int i) const {
    return const_cast<Quaternion&>(*this)[i];
}

Quaternion Quaternion::normalized() const {
    float mag = std::sqrt(Dot(*this, *this));
    if (!(mag > 1e-12f) || !std::isfinite(mag)) return identity();
    return Scaled(*this, 1.0f / mag);
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (!(n > 0.0f) || !std::isfinite(n)) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // Closed form of Qy * Qx * Qz with half angles.
    float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f;
    float hz = z * Mathf::Deg2Rad * 0.5f;
    float sx = std::sin(hx), cx = std::cos(hx);
    float sy = std::sin(hy), cy = std::cos(hy);
    float sz = std::sin(hz), cz = std::cos(hz);
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion n = normalized();
    double qx = n.x, qy = n.y, qz = n.z, qw = n.w;
    // Rotation matrix R = Ry * Rx * Rz, row-major indices.
    double r00 = 1.0 - 2.0 * (qy * qy + qz * qz), r01 = 2.0 * (qx * qy - qw * qz);
    double r10 = 2.0 * (qx * qy + qw * qz), r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double r12 = 2.0 * (qy * qz - qw * qx);
    double r20 = 2.0 * (qx * qz - qw * qy), r21 = 2.0 * (qy * qz + qw * qx);

    // R10 = cos(x) sin(z), R11 = cos(x) cos(z). Near gimbal lock both vanish and z is pure noise,
    // so pin it to 0; x and y are then taken from R * Rz(-z), which stays consistent with
    // whatever z was chosen and keeps the round trip exact.
    double ez = std::hypot(r10, r11) < 1e-6 ? 0.0 : std::atan2(r10, r11);
    double sz = std::sin(ez), cz = std::cos(ez);
    double m00 = r00 * cz - r01 * sz;  // cos(y)
    double m20 = r20 * cz - r21 * sz;  // -sin(y)
    double m11 = r10 * sz + r11 * cz;  // cos(x)
    double ex = std::atan2(-r12, m11);
    double ey = std::atan2(-m20, m00);
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n == Vector3::zero()) return identity();
    float half = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& deg, Vector3& axis) const {
    Quaternion n = normalized();
    if (n.w < 0.0f) n = Scaled(n, -1.0f);
    float s = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (s < 1e-7f) {
        deg = 0.0f;
        axis = Vector3::right();
        return;
    }
    deg = 2.0f * std::atan2(s, n.w) * Mathf::Rad2Deg;
    axis = Vector3(n.x, n.y, n.z) / s;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::Cross(up.normalized(), f);
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    r.Normalize();
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    // (a x b, 1 + a.b) is the half-way rotation scaled by 2 cos(angle/2); it only vanishes
    // for opposite directions, where any perpendicular axis is equally short.
    Vector3 c = Vector3::Cross(a, b);
    Quaternion q(c.x, c.y, c.z, 1.0f + Vector3::Dot(a, b));
    if (Dot(q, q) < 1e-12f) {
        Vector3 axis = Vector3::AnyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    return q.normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    // a * (a^-1 b)^t via axis-angle: exact for any t (RotateTowards extrapolates far past the
    // arc) and precise for nearly equal rotations, where the sin-ratio weights break down.
    a = a.normalized();
    b = b.normalized();
    Quaternion d = Quaternion(-a.x, -a.y, -a.z, a.w) * b;
    if (d.w < 0.0f) d = Scaled(d, -1.0f);
    float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (s < 1e-7f) return LerpUnclamped(a, b, t);
    float half = std::atan2(s, d.w) * t;
    float k = std::sin(half) / s;
    return (a * Quaternion(d.x * k, d.y * k, d.z * k, std::cos(half))).normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = Scaled(b, -1.0f);
    return Added(Scaled(a, 1.0f - t), Scaled(b, t)).normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // Vector part of a^-1 * b over its scalar part: atan2 stays precise for tiny angles, where
    // acos of the dot product loses everything below about a tenth of a degree.
    Quaternion d = Quaternion(-a.x, -a.y, -a.z, a.w) * b;
    float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(s, std::fabs(d.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    float step = Mathf::Max(maxDegreesDelta, angle - 180.0f);
    return SlerpUnclamped(from, to, step / angle);
}

std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace vx
