#pragma once
#include "platform/core/Core.h"

namespace vx {

// A glint running round a button: right, down, left, up and on again, dimming while it runs
// down and up the sides.
class UIButtonGlowAnimationScript : public Component {
  public:
    float value = 0;     // half the side of the square, in local units
    float moveTime = 0;  // seconds per side

    static constexpr float kDimTime = 0.2f;
    static constexpr float kDimHold = 0.25f;
    static constexpr float kGlowAlpha = 0.75f;

    void OnEnable() override;
    void OnDisable() override;
    // Completion call of each side: starts the next one.
    void NextMove();

  private:
    int side_ = 0;  // the side the next move runs along: 0 right, 1 down, 2 left, 3 up
};

}  // namespace vx
