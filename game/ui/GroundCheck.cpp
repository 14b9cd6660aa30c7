/*
 * Trigger contact with an object tagged GroundCollider clears the parent, so the object stops
 * following it.
 */
#include "game/ui/GroundCheck.h"

#include "platform/physics/Collider.h"

namespace vx {

void GroundCheck::OnTriggerEnter(Collider* other) {
    if (other && other->gameObject()->CompareTag(kGroundTag)) transform()->SetParent(nullptr);
}

VX_REFLECT(GroundCheck) {}

}  // namespace vx
