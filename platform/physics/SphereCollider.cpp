/*
 * Describes the sphere in local, unscaled units; reflection writes the radius through SetRadius
 * rather than straight to the field.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Reflection.h"

namespace vx {

Collider::LocalShape SphereCollider::localShape() const {
    LocalShape s;
    s.type = ShapeType::Sphere;
    s.center = center();
    s.radius = radius_;
    return s;
}

VX_REFLECT(SphereCollider) {
    t.Base<Collider>();
    t.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

}  // namespace vx
