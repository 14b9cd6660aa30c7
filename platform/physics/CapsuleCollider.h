#pragma once
#include "platform/physics/Collider.h"

namespace vx {

// A capsule around `center` along `direction` (0 x, 1 y, 2 z); `height` runs end to end, caps
// included, and never drops below the two caps. The axis scale stretches the height, the larger
// of the other two scales the radius.
class CapsuleCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float v) { Set(radius_, v); }
    float height() const { return height_; }
    void SetHeight(float v) { Set(height_, v); }
    int direction() const { return direction_; }
    void SetDirection(int v) { Set(direction_, v); }

    LocalShape localShape() const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace vx
