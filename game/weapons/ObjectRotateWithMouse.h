#pragma once
#include "platform/core/Core.h"

namespace vx {

// Menu preview: follows the pointer's motion every frame, in world space.
class ObjectRotateWithMouse : public Component {
  public:
    float RotationSpeed = 5;

    void Update() override;
};

}  // namespace vx
