#pragma once
#include "platform/physics/Collider.h"

namespace vx {

// A sphere around `center`; under non-uniform scale the largest axis sets the radius.
class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    LocalShape localShape() const override;
};

}  // namespace vx
