#pragma once
#include "platform/physics/Collider.h"

namespace vx {

// A sphere around `center`; under non-uniform scale the largest axis sets the radius.
class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float v) { Set(radius_, v); }

    LocalShape localShape() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace vx
