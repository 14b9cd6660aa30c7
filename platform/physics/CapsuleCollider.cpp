/*
 * Passes the capsule's stored settings on unscaled, leaving scale and size limits to
 * Collider::worldShape; the reflected properties write through the setters, so a value set by name
 * also goes through ShapeChanged.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Reflection.h"

namespace vx {

Collider::LocalShape CapsuleCollider::localShape() const {
    LocalShape s;
    s.type = ShapeType::Capsule;
    s.center = center();
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

VX_REFLECT(CapsuleCollider) {
    t.Base<Collider>();
    t.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius);
    t.Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
    t.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

}  // namespace vx
