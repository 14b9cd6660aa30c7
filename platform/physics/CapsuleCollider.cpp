#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Reflection.h"

namespace vx {

Collider::LocalShape CapsuleCollider::localShape() const {
    LocalShape s;
    s.type = ShapeType::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

VX_REFLECT(CapsuleCollider) {
    t.Base<Collider>();
    t.Field("radius", &CapsuleCollider::radius);
    t.Field("height", &CapsuleCollider::height);
    t.Field("direction", &CapsuleCollider::direction);
}

}  // namespace vx
