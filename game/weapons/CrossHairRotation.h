#pragma once
#include "platform/core/Core.h"

namespace vx {

// Keeps a crosshair part upright: no roll in world space, whatever the rig does.
class CrossHairRotation : public Component {
  public:
    void Update() override;
};

}  // namespace vx
