#pragma once
#include "platform/core/Core.h"

namespace vx {

class ScreenTexture;

// The full-screen fade of the menus: it clears when the scene starts and darkens again just
// before a screen changes scene. It runs on real time, so that it also plays while a pause page
// holds the game's time at 0.
class BgFade : public Component {
  public:
    static inline Ref<BgFade> mee;
    Ref<ScreenTexture> fadeBg;
    float fadeInTime = 0;
    float fadeOutTime = 0;

    void Start() override;
    void FadeOut();

  private:
    void FadeTo(float alpha, float duration);
};

}  // namespace vx
