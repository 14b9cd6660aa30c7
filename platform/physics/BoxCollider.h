#pragma once
#include "platform/physics/Collider.h"

namespace vx {

// A box of `size` around `center`, in the object's space.
class BoxCollider : public Collider {
  public:
    Vector3 size = Vector3::one();

    LocalShape localShape() const override;
};

}  // namespace vx
