#pragma once
#include "platform/physics/Collider.h"

namespace vx {

// A capsule around `center` along `direction` (0 x, 1 y, 2 z); `height` runs end to end, caps
// included, and never drops below the two caps. The axis scale stretches the height, the larger
// of the other two scales the radius.
class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    LocalShape localShape() const override;
};

}  // namespace vx
