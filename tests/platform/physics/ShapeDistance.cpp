/*
 * Gives signed distances from world points to a box, sphere or capsule in double precision, and
 * searches rays for the lowest distance or the first crossing of a level. The constructor turns
 * the shape's pose into world axes and sizes; the queries only read them, so they can run in any
 * order. At moves a point into the shape's own frame and measures there. The ray queries first try
 * the cheap bound from Apart, and sample At along the ray only when that bound does not settle the
 * answer.
 */
#include "tests/platform/physics/ShapeDistance.h"

#include <algorithm>
#include <cmath>

namespace vx::test {

namespace {

Vec3d operator+(Vec3d a, Vec3d b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3d operator-(Vec3d a, Vec3d b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3d operator*(Vec3d a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
double Dot(Vec3d a, Vec3d b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3d Cross(Vec3d a, Vec3d b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(Vec3d a) {
    return std::sqrt(Dot(a, a));
}
double Component(Vec3d v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}
Vec3d Axis(int i) {
    return {i == 0 ? 1.0 : 0.0, i == 1 ? 1.0 : 0.0, i == 2 ? 1.0 : 0.0};
}

// The quaternion's rotation of v, by the usual formula, in double.
Vec3d Rotate(Quaternion q, Vec3d v) {
    // Dividing by the length keeps the result a pure rotation when the float components are
    // slightly off unit length; the quaternion must not be zero.
    const double n =
        std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
    const Vec3d u(q.x / n, q.y / n, q.z / n);
    const Vec3d t = Cross(u, v) * 2.0;
    // A quarter turn about Y takes (1, 0, 0) to (0, 0, -1): t is (0, 0, -1.414), its w part gives
    // (0, 0, -1) and the last cross product cancels v.
    return v + t * (q.w / n) + Cross(u, t);
}

}  // namespace

ShapeDistance::ShapeDistance(const Collider::WorldShape& shape)
    : type_(shape.type), position_(shape.position), direction_(shape.direction) {
    for (int i = 0; i < 3; ++i) axes_[i] = Rotate(shape.rotation, Axis(i));
    half_ = Vec3d(shape.halfExtents);
    radius_ = shape.radius;
    // The height includes both round caps: height 2 with radius 0.5 leaves 0.5 on each side of the
    // centre. A height below the diameter clamps to 0, which makes the capsule a sphere.
    segment_ = std::max(0.0, 0.5 * shape.height - shape.radius);
    switch (type_) {
        case Collider::ShapeType::Box:
            reach_ = Length(half_);
            break;
        case Collider::ShapeType::Sphere:
        case Collider::ShapeType::Capsule:
            reach_ = segment_ + radius_;
            break;
        case Collider::ShapeType::None:
            break;
    }
}

Vec3d ShapeDistance::Local(Vec3d worldPoint) const {
    const Vec3d d = worldPoint - position_;
    // The axes are orthonormal, so these dot products undo the rotation without needing an
    // inverse.
    return {Dot(d, axes_[0]), Dot(d, axes_[1]), Dot(d, axes_[2])};
}

double ShapeDistance::LocalAt(Vec3d p) const {
    switch (type_) {
        case Collider::ShapeType::Box: {
            const Vec3d q(std::fabs(p.x) - half_.x, std::fabs(p.y) - half_.y,
                          std::fabs(p.z) - half_.z);
            const Vec3d out(std::max(q.x, 0.0), std::max(q.y, 0.0), std::max(q.z, 0.0));
            // Outside, the positive excesses form the distance; inside, the least negative one
            // gives the nearest face. With half extents of 1, (4, 5, 0) gives 5 and (0.5, 0, 0)
            // gives -0.5.
            return Length(out) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0);
        }
        case Collider::ShapeType::Sphere:
            return Length(p) - radius_;
        case Collider::ShapeType::Capsule: {
            const double along = std::clamp(Component(p, direction_), -segment_, segment_);
            return Length(p - Axis(direction_) * along) - radius_;
        }
        case Collider::ShapeType::None:
            break;
    }
    return INFINITY;
}

double ShapeDistance::At(Vec3d worldPoint) const {
    return LocalAt(Local(worldPoint));
}

double ShapeDistance::ArgLowest(Vec3d origin, Vec3d dir, double length, double& lowest) const {
    // A golden-section search: the distance of a convex shape is convex along any line.
    constexpr double kRatio = 0.6180339887498949;
    double a = 0, b = length;
    // The ratio squared equals one minus the ratio, so the inner point that survives a step
    // already sits where the next step needs it, and each step costs one new sample. On [0, 1] the
    // points are 0.382 and 0.618; once b is 0.618, the old c serves as d.
    double c = b - (b - a) * kRatio, d = a + (b - a) * kRatio;
    double fc = At(origin + dir * c), fd = At(origin + dir * d);
    for (int i = 0; i < 120; ++i) {
        if (fc <= fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - (b - a) * kRatio;
            fc = At(origin + dir * c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + (b - a) * kRatio;
            fd = At(origin + dir * d);
        }
    }
    double best = 0.5 * (a + b);
    lowest = At(origin + dir * best);
    // The search only closes in on the ends, so a minimum lying exactly on one, as when the ray
    // leads away from the shape, is sampled here.
    for (double t : {0.0, length}) {
        const double f = At(origin + dir * t);
        if (f < lowest) {
            lowest = f;
            best = t;
        }
    }
    return best;
}

double ShapeDistance::Apart(Vec3d origin, Vec3d dir, double length) const {
    const double along = std::clamp(Dot(position_ - origin, dir), 0.0, length);
    return Length(origin + dir * along - position_) - reach_;
}

double ShapeDistance::Lowest(Vec3d origin, Vec3d dir, double length) const {
    const double apart = Apart(origin, dir, length);
    // Half extents of 1 give a reach of 1.732, so a ray passing 4 above the centre returns 2.268
    // although the face is 3 away.
    if (apart > 1.0) return apart;
    double lowest;
    ArgLowest(origin, dir, length, lowest);
    return lowest;
}

double ShapeDistance::FirstAt(Vec3d origin, Vec3d dir, double length, double level) const {
    // Past this check the start lies above the level, which the bisection below relies on.
    if (At(origin) <= level) return 0;
    if (Apart(origin, dir, length) > level) return -1;
    double lowest;
    double hi = ArgLowest(origin, dir, length, lowest);
    if (lowest > level) return -1;
    // Falling all the way from the start to the lowest point: bisect for the crossing.
    double lo = 0;
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (At(origin + dir * mid) <= level)
            hi = mid;
        else
            lo = mid;
    }
    // hi has stayed at or below the level throughout, so the returned point meets it despite
    // rounding.
    return hi;
}

bool ShapeDistance::NormalFits(Vec3d worldPoint, Vector3 normal, double tolerance,
                               double angle) const {
    const Vec3d p = Local(worldPoint);
    // Adding the position cancels the subtraction in Local, so the normal is only rotated.
    const Vec3d n = Local(position_ + Vec3d(normal));
    if (std::fabs(Length(n) - 1.0) > 1e-4) return false;
    const double cosine = std::cos(angle);
    switch (type_) {
        case Collider::ShapeType::Box:
            for (int i = 0; i < 3; ++i) {
                const double c = Component(p, i);
                // Faces the point lies well behind are skipped. With half extents of 1 and a
                // tolerance of 0.01, (1, 0.995, 0) may match either +X or +Y.
                if (std::fabs(c) < Component(half_, i) - tolerance) continue;
                if (Component(n, i) * (c < 0 ? -1 : 1) >= cosine) return true;
            }
            return false;
        case Collider::ShapeType::Sphere:
            // Scaling the cosine by the length avoids a division that would fail for a point at
            // the centre.
            return Dot(n, p) >= cosine * Length(p);
        case Collider::ShapeType::Capsule: {
            const double along = std::clamp(Component(p, direction_), -segment_, segment_);
            const Vec3d out = p - Axis(direction_) * along;
            return Dot(n, out) >= cosine * Length(out);
        }
        case Collider::ShapeType::None:
            break;
    }
    return false;
}

}  // namespace vx::test
