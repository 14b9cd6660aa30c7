#pragma once
#include <iosfwd>

#include "platform/math/Vector3.h"

namespace vx {

// Axis-aligned box as centre and half-size. Note the constructor takes the full size.
// Extents are expected to be non-negative; a negative extent makes the box empty.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vector3 min, Vector3 max);

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetSize(Vector3 size) { extents = size * 0.5f; }
    void SetMinMax(Vector3 min, Vector3 max);

    // Inclusive on every face.
    bool Contains(Vector3 point) const;
    // Grows the box just enough to hold point / other.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // Grows the size (not the extents) by amount on every axis.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    void Expand(Vector3 amount) { extents += amount * 0.5f; }
    // Inclusive: boxes sharing a face intersect.
    bool Intersects(const Bounds& other) const;
    // Slab test against the ray origin + t * direction, t >= 0. On a hit, distance is the entry
    // t (0 when the origin is inside), measured in units of direction's length. A zero direction
    // hits only from inside; non-finite input never hits.
    bool IntersectRay(Vector3 origin, Vector3 direction, float& distance) const;
    bool IntersectRay(Vector3 origin, Vector3 direction) const {
        float unused;
        return IntersectRay(origin, direction, unused);
    }
    // The point of the box nearest to point (point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;
    float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }
};

// Approximate, like Vector3.
constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}
constexpr bool operator!=(const Bounds& a, const Bounds& b) {
    return !(a == b);
}

std::ostream& operator<<(std::ostream& os, const Bounds& b);

}  // namespace vx
