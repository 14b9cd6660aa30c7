/*
 * Implements the box operations that work on corners. Each one derives min and max from the stored
 * centre and half-size, and the growing ones write the result back through SetMinMax.
 */
#include "platform/math/Bounds.h"

#include <cmath>
#include <ostream>
#include <utility>

namespace vx {

Bounds Bounds::FromMinMax(Vector3 min, Vector3 max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

void Bounds::SetMinMax(Vector3 min, Vector3 max) {
    // Extents come first because the centre is built from them: x from 2 to 6 gives extent 2,
    // centre 4.
    extents = (max - min) * 0.5f;
    center = min + extents;
}

bool Bounds::Contains(Vector3 point) const {
    Vector3 lo = min(), hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
           point.z >= lo.z && point.z <= hi.z;
}

void Bounds::Encapsulate(Vector3 point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

bool Bounds::Intersects(const Bounds& other) const {
    Vector3 aLo = min(), aHi = max(), bLo = other.min(), bHi = other.max();
    return aLo.x <= bHi.x && aHi.x >= bLo.x && aLo.y <= bHi.y && aHi.y >= bLo.y && aLo.z <= bHi.z &&
           aHi.z >= bLo.z;
}

bool Bounds::IntersectRay(Vector3 origin, Vector3 direction, float& distance) const {
    for (int axis = 0; axis < 3; ++axis)
        if (!std::isfinite(origin[axis]) || !std::isfinite(direction[axis])) return false;
    Vector3 lo = min(), hi = max();
    float tEnter = 0.0f;
    // The hit interval starts as the whole forward ray and each axis narrows it. A box behind the
    // origin has a negative exit, which falls below tEnter and misses.
    float tExit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        float o = origin[axis], d = direction[axis];
        // Handled apart because dividing by zero could give NaN when the origin lies on a face.
        if (d == 0.0f) {
            // Parallel to this slab: either always inside it or never.
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        // With o = 0, d = 2 and a slab from 4 to 6, t runs from 2 to 3.
        float t0 = (lo[axis] - o) / d;
        float t1 = (hi[axis] - o) / d;
        // A negative direction meets the high face first.
        if (t0 > t1) std::swap(t0, t1);
        tEnter = Mathf::Max(tEnter, t0);
        tExit = Mathf::Min(tExit, t1);
        if (tEnter > tExit) return false;
    }
    distance = tEnter;
    return true;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    Vector3 lo = min(), hi = max();
    return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y),
            Mathf::Clamp(point.z, lo.z, hi.z)};
}

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << "Center: " << b.center << ", Extents: " << b.extents;
}

}  // namespace vx
