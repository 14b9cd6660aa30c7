#pragma once
#include "platform/core/Core.h"

namespace vx {

// Something that falls with its parent until it touches the ground, then stays where it landed.
class GroundCheck : public Component {
  public:
    static constexpr const char* kGroundTag = "GroundCollider";
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace vx
