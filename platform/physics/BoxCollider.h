#pragma once
#include "platform/physics/Collider.h"

namespace vx {

// A box of `size` around `center`, in the object's space.
class BoxCollider : public Collider {
  public:
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& v) { Set(size_, v); }

    LocalShape localShape() const override;

  private:
    Vector3 size_ = Vector3::one();
};

}  // namespace vx
