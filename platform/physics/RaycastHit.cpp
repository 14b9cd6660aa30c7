/*
 * Finds a contact's object through `transform`; a hit without one gives nullptr.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace vx {

GameObject* RaycastHit::gameObject() const {
    return transform ? transform->gameObject() : nullptr;
}

}  // namespace vx
