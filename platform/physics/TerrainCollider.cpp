#include "platform/physics/TerrainCollider.h"

#include "platform/core/Reflection.h"

namespace vx {

Collider::LocalShape TerrainCollider::localShape() const {
    LocalShape s;
    s.type = ShapeType::Box;
    s.size = {width, thickness, length};
    s.center = center + Vector3(width * 0.5f, -thickness * 0.5f, length * 0.5f);
    return s;
}

VX_REFLECT(TerrainCollider) {
    t.Base<Collider>();
    t.Field("width", &TerrainCollider::width);
    t.Field("length", &TerrainCollider::length);
    t.Field("thickness", &TerrainCollider::thickness);
}

}  // namespace vx
