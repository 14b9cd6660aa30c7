/*
 * Describes a box collider as a LocalShape in the object's own space, and reflects its size
 * through SetSize, the same setter code uses.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Reflection.h"

namespace vx {

Collider::LocalShape BoxCollider::localShape() const {
    LocalShape s;
    s.type = ShapeType::Box;
    s.center = center();
    s.size = size_;
    return s;
}

VX_REFLECT(BoxCollider) {
    t.Base<Collider>();
    t.Property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

}  // namespace vx
