/*
 * Builds Bullet convex shapes from a collider's world shape and intersects rays with those same
 * shapes analytically. RayIntoShape moves the ray into the shape's frame, picks the test for the
 * shape type, and rotates the resulting normal back to world space. The tests report only entry
 * from outside: a ray that starts inside gives no hit. They run in double and share EntryRoot for
 * the curved surfaces; results become float at the end.
 */
#include "platform/physics/BulletShapes.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/physics/BulletMath.h"

namespace vx {

// The caller owns the result, which is null for ShapeType::None.
std::unique_ptr<btConvexShape> MakeShape(const Collider::WorldShape& w) {
    switch (w.type) {
        case Collider::ShapeType::Box:
            return std::make_unique<btBoxShape>(ToBt(w.halfExtents));
        case Collider::ShapeType::Sphere:
            return std::make_unique<btSphereShape>(w.radius);
        case Collider::ShapeType::Capsule: {
            // Bullet's capsule height excludes the caps: height 2 with radius 0.5 leaves a
            // cylinder of 1. A height below the diameter is clamped to 0, which makes a sphere.
            const float cylinder = std::max(0.0f, w.height - 2 * w.radius);
            if (w.direction == 0) return std::make_unique<btCapsuleShapeX>(w.radius, cylinder);
            if (w.direction == 2) return std::make_unique<btCapsuleShapeZ>(w.radius, cylinder);
            return std::make_unique<btCapsuleShape>(w.radius, cylinder);
        }
        case Collider::ShapeType::None:
            break;
    }
    return nullptr;
}

namespace {

// The ray in the shape's own frame, in double: float would lose the grazing cases of shapes far
// from the origin.
struct LocalRay {
    double o[3], d[3];

    LocalRay(const btTransform& pose, Vector3 origin, Vector3 dir) {
        const btMatrix3x3& basis = pose.getBasis();
        // Widening before the subtraction keeps the small difference between two large
        // coordinates.
        const double rel[3] = {double(origin.x) - pose.getOrigin().x(),
                               double(origin.y) - pose.getOrigin().y(),
                               double(origin.z) - pose.getOrigin().z()};
        const double world[3] = {dir.x, dir.y, dir.z};
        for (int j = 0; j < 3; ++j) {
            o[j] = d[j] = 0;
            for (int i = 0; i < 3; ++i) {
                // Summing over rows multiplies by the transposed basis, which is the inverse as
                // long as the basis is a pure rotation. Lengths are then preserved, so t means the
                // same here as in world space, measured in multiples of dir.
                o[j] += basis[i][j] * rel[i];
                d[j] += basis[i][j] * world[i];
            }
        }
    }
};

double Dot(const double a[3], const double b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Where a ray from outside (c >= 0) enters the quadric a t^2 + 2 b t + c <= 0 (a > 0), in the
// form that does not cancel; none when it starts inside or heads away.
bool EntryRoot(double a, double b, double c, double& t) {
    if (c < 0 || b >= 0) return false;
    const double disc = b * b - a * c;
    if (disc < 0) return false;
    // Equals the smaller root (-b - sqrt(disc)) / a. Starting 5 from the centre of a unit sphere
    // with a unit direction towards it, a = 1, b = -5, c = 24, disc = 1, so t = 24 / 6 = 4.
    t = c / (-b + std::sqrt(disc));
    return true;
}

// Clips the ray against three pairs of planes: it is inside the box between the latest entry and
// the earliest exit. Writes only the entered axis of n, so the caller must pass n zeroed.
bool IntoBox(const LocalRay& r, const Vector3& half, double& t, double n[3]) {
    double tmin = -std::numeric_limits<double>::infinity();
    double tmax = std::numeric_limits<double>::infinity();
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        const double h = half[i];
        // A ray parallel to these planes either misses or is not limited by them; skipping also
        // avoids dividing by zero.
        if (r.d[i] == 0) {
            if (std::fabs(r.o[i]) > h) return false;
            continue;
        }
        double t1 = (-h - r.o[i]) / r.d[i], t2 = (h - r.o[i]) / r.d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
        }
        tmax = std::min(tmax, t2);
    }
    // axis stays -1 for a zero direction. A negative tmin means the box is behind the origin or
    // the ray starts inside it.
    if (axis < 0 || tmin > tmax || tmin < 0) return false;
    t = tmin;
    n[axis] = r.d[axis] > 0 ? -1 : 1;
    return true;
}

// A sphere at `centre` on the capsule's axis (0 for a sphere collider).
bool IntoBall(const LocalRay& r, int axis, double centre, double radius, double& t, double n[3]) {
    double oc[3] = {r.o[0], r.o[1], r.o[2]};
    oc[axis] -= centre;
    if (!EntryRoot(Dot(r.d, r.d), Dot(oc, r.d), Dot(oc, oc) - radius * radius, t)) return false;
    for (int i = 0; i < 3; ++i) n[i] = (oc[i] + r.d[i] * t) / radius;
    return true;
}

bool IntoCapsule(const LocalRay& r, int axis, double radius, double segment, double& t,
                 double n[3]) {
    // Inside when nearer than the radius to the axis segment.
    double op[3] = {r.o[0], r.o[1], r.o[2]}, dp[3] = {r.d[0], r.d[1], r.d[2]};
    // Nearest point of the axis segment to the origin; segment is half the cylinder's length.
    const double along = std::clamp(r.o[axis], -segment, segment);
    op[axis] -= along;
    if (Dot(op, op) < radius * radius) return false;
    // The side, where the ray meets the infinite cylinder between the two caps.
    op[axis] = dp[axis] = 0;
    bool hit = false;
    double side;
    const double a = Dot(dp, dp);
    // a is 0 for a ray along the axis, which can only enter through a cap. Side hits beyond the
    // segment are rejected, as the caps cover the ends.
    if (a > 0 && EntryRoot(a, Dot(op, dp), Dot(op, op) - radius * radius, side) &&
        std::fabs(r.o[axis] + r.d[axis] * side) <= segment) {
        t = side;
        for (int i = 0; i < 3; ++i) n[i] = (op[i] + dp[i] * side) / radius;
        hit = true;
    }
    for (double end : {segment, -segment}) {
        double tc, nc[3] = {0, 0, 0};
        // The capsule is the union of cylinder and balls, so the earliest entry is the true one.
        if (IntoBall(r, axis, end, radius, tc, nc) && (!hit || tc < t)) {
            t = tc;
            std::copy(nc, nc + 3, n);
            hit = true;
        }
    }
    return hit;
}

}  // namespace

bool RayIntoShape(const Collider::WorldShape& s, const btTransform& pose, Vector3 origin,
                  Vector3 dir, float& t, Vector3& normal) {
    const LocalRay r(pose, origin, dir);
    double at = 0, n[3] = {0, 0, 0};
    bool hit = false;
    switch (s.type) {
        case Collider::ShapeType::None:
            break;
        case Collider::ShapeType::Box:
            hit = IntoBox(r, s.halfExtents, at, n);
            break;
        case Collider::ShapeType::Sphere:
            hit = IntoBall(r, 0, 0, s.radius, at, n);
            break;
        case Collider::ShapeType::Capsule:
            // Half the cylinder length MakeShape uses: height 2 with radius 0.5 gives 0.5.
            // direction serves directly as the axis index.
            hit = IntoCapsule(r, s.direction, s.radius,
                              std::max(0.0, 0.5 * double(s.height) - s.radius), at, n);
            break;
    }
    // On a miss t and normal keep the caller's values.
    if (!hit) return false;
    t = static_cast<float>(at);
    normal = FromBt(pose.getBasis() * btVector3(btScalar(n[0]), btScalar(n[1]), btScalar(n[2])))
                 .normalized();
    return true;
}

}  // namespace vx
