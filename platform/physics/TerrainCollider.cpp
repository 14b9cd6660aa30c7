/*
 * Presents flat ground to the physics side as an ordinary box.
 */
#include "platform/physics/TerrainCollider.h"

#include "platform/core/Reflection.h"

namespace vx {

Collider::LocalShape TerrainCollider::localShape() const {
    LocalShape s;
    s.type = ShapeType::Box;
    s.size = {width_, thickness_, length_};
    // The box is placed by its middle, so half of each size moves its corner to the origin: the
    // defaults shift it by (500, -5, 500).
    s.center = center() + Vector3(width_ * 0.5f, -thickness_ * 0.5f, length_ * 0.5f);
    return s;
}

VX_REFLECT(TerrainCollider) {
    t.Base<Collider>();
    t.Property("width", &TerrainCollider::width, &TerrainCollider::SetWidth);
    t.Property("length", &TerrainCollider::length, &TerrainCollider::SetLength);
    t.Property("thickness", &TerrainCollider::thickness, &TerrainCollider::SetThickness);
}

}  // namespace vx
