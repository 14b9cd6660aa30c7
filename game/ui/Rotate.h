#pragma once
#include "platform/core/Core.h"

namespace vx {

// Spins its object about its own up axis at Speed degrees a second.
class Rotate : public Component {
  public:
    float Speed = 1;
    void Update() override;
};

}  // namespace vx
