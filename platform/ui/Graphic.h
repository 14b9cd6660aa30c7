#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/tween/AlphaTarget.h"

namespace vx {

class Canvas;
class UIRect;

// Base of drawn widgets. Cross-fades animate `color` itself, so fades, alpha tweens and reads
// of color.a all agree on one alpha.
class Graphic : public Component, public AlphaTarget {
  public:
    Color color = Color::white();
    bool raycastTarget = true;  // takes touches; off lets presses through to what is behind

    // Fades to the target over `duration` seconds of scaled time, or real time with
    // ignoreTimeScale. A new fade replaces a running one; a zero duration, or a graphic that
    // is not active, takes the target at once; deactivation drops a running fade where it is.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha = true);
    bool isFading() const { return fade_.active; }

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }

    // The widget's rectangle (added with the graphic when the object had none).
    UIRect* rectTransform() const;
    Canvas* canvas() const;

    void Awake() override;
    void OnDisable() override;

    // Called by the UISystem each frame while fading.
    void AdvanceFade(float scaledDelta, float unscaledDelta);

  private:
    struct Fade {
        Color from, to;
        float duration = 0, elapsed = 0;
        bool realTime = false, rgb = true, alpha = true, active = false;
    };
    void StartFade(Color target, float duration, bool realTime, bool rgb, bool alpha);
    Fade fade_;
};

}  // namespace vx
