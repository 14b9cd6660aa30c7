#pragma once
#include "platform/core/Core.h"

namespace vx {

// A button that starts pulsing a while after its scene starts, for as long as it lives.
class ButtonHighLightScript : public Component {
  public:
    float changeAmount = 0.1f;
    float totalTime = 0.25f;  // half the length of one pulse
    float delayTime = 2;
    bool isLocal = false;

    void Start() override;
    // Starts the pulse, unless the button is not at its normal size (being animated already).
    void HighLight();
};

}  // namespace vx
