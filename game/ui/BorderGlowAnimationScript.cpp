/*
 * FadeOut and FadeIn schedule each other, so one call from OnEnable keeps the cycle going until
 * OnDisable cancels it.
 */
#include "game/ui/BorderGlowAnimationScript.h"

#include "game/ui/AlphaScript.h"

namespace vx {

void BorderGlowAnimationScript::OnEnable() {
    FadeOut();
}

void BorderGlowAnimationScript::OnDisable() {
    // Either call may be pending; one left over would run beside the cycle the next OnEnable
    // starts.
    CancelInvoke("FadeOut");
    CancelInvoke("FadeIn");
}

void BorderGlowAnimationScript::FadeOut() {
    // The object must stay active after the fade, or OnDisable would end the cycle.
    AlphaScript::AlphFade(gameObject(), kFaintAlpha, timeToFade, 0, EaseType::linear, true);
    Invoke("FadeIn", timeToFade);
}

void BorderGlowAnimationScript::FadeIn() {
    AlphaScript::AlphFade(gameObject(), 1, timeToFade, 0, EaseType::linear, true);
    Invoke("FadeOut", timeToFade);
}

VX_REFLECT(BorderGlowAnimationScript) {
    t.Field("timeToFade", &BorderGlowAnimationScript::timeToFade);
    t.Method("FadeOut", &BorderGlowAnimationScript::FadeOut);
    t.Method("FadeIn", &BorderGlowAnimationScript::FadeIn);
}

}  // namespace vx
