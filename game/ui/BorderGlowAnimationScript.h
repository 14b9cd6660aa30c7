#pragma once
#include "platform/core/Core.h"

namespace vx {

// A border that breathes: it fades down to a faint glow and back up, for as long as it shows.
class BorderGlowAnimationScript : public Component {
  public:
    float timeToFade = 0;  // seconds each way

    static constexpr float kFaintAlpha = 0.1f;

    void OnEnable() override;
    void OnDisable() override;
    void FadeOut();
    void FadeIn();
};

}  // namespace vx
