/*
 * Both fades go through FadeTo, which drives the overlay's alpha from its current value to 0
 * (clear) or 1 (covered). Start also sizes the overlay to the screen and publishes the component
 * as mee.
 */
#include "game/ui/BgFade.h"

#include "platform/render/Screen.h"
#include "platform/render/ScreenTexture.h"
#include "platform/tween/Tweener.h"

namespace vx {

void BgFade::Start() {
    mee = this;
    if (fadeBg)
        fadeBg->pixelInset = {0, 0, static_cast<float>(Screen::width()),
                              static_cast<float>(Screen::height())};
    FadeTo(0, fadeInTime);
}

void BgFade::FadeOut() {
    FadeTo(1, fadeOutTime);
}

void BgFade::FadeTo(float alpha, float duration) {
    if (!fadeBg) return;
    // The setter holds its own reference and checks it at each step, so it needs neither this
    // component nor a living overlay. A fade-out asked for at alpha 0.4 runs from 0.4 to 1 over
    // the full fadeOutTime.
    const Ref<ScreenTexture> overlay = fadeBg;
    // Replace: a fade-out asked for while the scene's fade-in still runs takes over from it.
    Tweener::ValueTo(
        gameObject(), overlay->color.a, alpha,
        [overlay](float a) {
            if (ScreenTexture* t = overlay.get()) t->color.a = a;
        },
        TweenOptions{}.Duration(duration).Ease(EaseType::linear).IgnoreTimeScale().Replace());
}

VX_REFLECT(BgFade) {
    t.Static("mee", &BgFade::mee);
    t.Field("fadeBg", &BgFade::fadeBg);
    t.Field("fadeInTime", &BgFade::fadeInTime);
    t.Field("fadeOutTime", &BgFade::fadeOutTime);
    t.Method("FadeOut", &BgFade::FadeOut);
}

}  // namespace vx
