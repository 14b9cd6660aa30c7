#pragma once
#include "platform/core/Core.h"

namespace vx {

// The jeep of the train level: drives straight to its point and stays there.
class JeepMovement : public Component {
  public:
    Ref<Transform> target;
    float speed = 0;

    void Update() override;
};

}  // namespace vx
