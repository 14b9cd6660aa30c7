#include "platform/physics/BulletShapes.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/physics/BulletMath.h"

namespace vx {

std::unique_ptr<btConvexShape> MakeShape(const Collider::WorldShape& w) {
    switch (w.type) {
        case Collider::ShapeType::Box:
            return std::make_unique<btBoxShape>(ToBt(w.halfExtents));
        case Collider::ShapeType::Sphere:
            return std::make_unique<btSphereShape>(w.radius);
        case Collider::ShapeType::Capsule: {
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

bool RayIntoShape(const Collider::WorldShape& s, const btTransform& pose, Vector3 origin,
                  Vector3 dir, float& t, Vector3& normal) {
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3 lo = basis.transpose() * (ToBt(origin) - pose.getOrigin());
    const btVector3 ld = basis.transpose() * ToBt(dir);
    auto sphere = [&](const btVector3& c, btScalar r, btScalar& out, btVector3& n) {
        const btVector3 oc = lo - c;
        const btScalar b = oc.dot(ld);
        const btScalar disc = b * b - (oc.length2() - r * r);
        if (disc < 0) return false;
        const btScalar root = -b - std::sqrt(disc);
        if (root < 0) return false;
        out = root;
        n = (oc + ld * root) / r;
        return true;
    };
    btScalar best = BT_LARGE_FLOAT;
    btVector3 n(0, 0, 0);
    switch (s.type) {
        case Collider::ShapeType::None:
            return false;
        case Collider::ShapeType::Box: {
            btScalar tmin = -BT_LARGE_FLOAT, tmax = BT_LARGE_FLOAT;
            int axis = -1;
            for (int i = 0; i < 3; ++i) {
                const btScalar h = s.halfExtents[i];
                if (std::fabs(ld[i]) < 1e-9) {
                    if (std::fabs(lo[i]) > h) return false;
                    continue;
                }
                btScalar t1 = (-h - lo[i]) / ld[i], t2 = (h - lo[i]) / ld[i];
                if (t1 > t2) std::swap(t1, t2);
                if (t1 > tmin) {
                    tmin = t1;
                    axis = i;
                }
                tmax = std::min(tmax, t2);
            }
            if (axis < 0 || tmin > tmax || tmin < 0) return false;
            best = tmin;
            n[axis] = ld[axis] > 0 ? -1 : 1;
            break;
        }
        case Collider::ShapeType::Sphere:
            if (!sphere(btVector3(0, 0, 0), s.radius, best, n)) return false;
            break;
        case Collider::ShapeType::Capsule: {
            const int a = s.direction;
            const btScalar r = s.radius, h = s.height * 0.5f - s.radius;
            btVector3 axis(0, 0, 0);
            axis[a] = 1;
            const btVector3 op = lo - axis * lo[a], dp = ld - axis * ld[a];
            const btScalar qa = dp.length2();
            if (qa > 1e-12) {
                const btScalar qb = op.dot(dp), qc = op.length2() - r * r;
                const btScalar disc = qb * qb - qa * qc;
                if (disc >= 0) {
                    const btScalar root = (-qb - std::sqrt(disc)) / qa;
                    const btScalar along = lo[a] + ld[a] * root;
                    if (root >= 0 && std::fabs(along) <= h) {
                        best = root;
                        n = (op + dp * root) / r;
                    }
                }
            }
            for (btScalar end : {h, -h}) {
                btScalar tc;
                btVector3 nc;
                if (sphere(axis * end, r, tc, nc) && tc < best) {
                    best = tc;
                    n = nc;
                }
            }
            if (best == BT_LARGE_FLOAT) return false;
            break;
        }
    }
    t = static_cast<float>(best);
    normal = FromBt(basis * n).normalized();
    return true;
}

}  // namespace vx
