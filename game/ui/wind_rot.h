#pragma once
#include "platform/core/Core.h"

namespace vx {

// Turns its object slowly about its up axis, a fixed step each frame (wind turbines).
class wind_rot : public Component {
  public:
    static constexpr float kDegreesPerFrame = 0.05f;
    void Update() override;
};

}  // namespace vx
