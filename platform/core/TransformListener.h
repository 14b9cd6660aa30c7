#pragma once
#include "platform/core/Transform.h"

namespace vx {

// Hears when a transform's world pose may have changed: a write to it or to an ancestor, or a
// new parent. It is told once each time the cached pose goes stale; reading the position and
// the rotation makes it valid again, so a listener reads both before it can hear of the next
// change.
class TransformListener {
  public:
    TransformListener(const TransformListener&) = delete;
    TransformListener& operator=(const TransformListener&) = delete;

    virtual void TransformMoved(Transform& t) = 0;

  protected:
    TransformListener() = default;
    ~TransformListener() {
        if (listened_) listened_->RemoveListener(*this);
    }

  private:
    friend class Transform;
    Transform* listened_ = nullptr;
    TransformListener* next_ = nullptr;
};

}  // namespace vx
