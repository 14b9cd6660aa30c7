#include "platform/physics/SphereCollider.h"

#include "platform/core/Reflection.h"

namespace vx {

Collider::LocalShape SphereCollider::localShape() const {
    LocalShape s;
    s.type = ShapeType::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

VX_REFLECT(SphereCollider) {
    t.Base<Collider>();
    t.Field("radius", &SphereCollider::radius);
}

}  // namespace vx
