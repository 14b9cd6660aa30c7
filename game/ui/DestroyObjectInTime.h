#pragma once
#include "platform/core/Core.h"

namespace vx {

// Removes its object `time` seconds after its scene starts.
class DestroyObjectInTime : public Component {
  public:
    float time = 0;
    void Start() override;
};

}  // namespace vx
