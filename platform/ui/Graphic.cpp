/*
 * Lets a widget animate its own color. A fade request stores the current color as its start and
 * joins the UISystem's list, which then drives AdvanceFade once a frame until the fade marks
 * itself inactive.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Core.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace vx {

VX_REFLECT(Graphic) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() {
    if (!GetComponent<UIRect>()) gameObject()->AddComponent<UIRect>();
}

void Graphic::OnDisable() {
    // The UISystem's list entry stays; its next sweep drops it because isFading() is now false.
    fade_.active = false;
}

UIRect* Graphic::rectTransform() const {
    return GetComponent<UIRect>();
}

Canvas* Graphic::canvas() const {
    const UIRect* r = rectTransform();
    return r ? r->canvas() : nullptr;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = color;
    target.a = alpha;
    StartFade(target, duration, ignoreTimeScale, false, true);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    StartFade(target, duration, ignoreTimeScale, true, useAlpha);
}

void Graphic::StartFade(Color target, float duration, bool realTime, bool rgb, bool alpha) {
    fade_ = Fade{color, target, duration, 0, realTime, rgb, alpha, true};
    // Written as a negation so that a NaN duration also lands here. With the duration set to 0,
    // AdvanceFade sees 0 >= 0 and takes t = 1, so it never divides 0 by 0.
    if (!(duration > 0) || !isActiveAndEnabled()) {
        fade_.duration = 0;
        AdvanceFade(0, 0);
        return;
    }
    if (auto* ui = engine().system<UISystem>()) ui->AddFade(this);
}

void Graphic::AdvanceFade(float scaledDelta, float unscaledDelta) {
    if (!fade_.active) return;
    fade_.elapsed += fade_.realTime ? unscaledDelta : scaledDelta;
    // Summed frame times fall a hair short of the duration; that must not cost a frame.
    const float t = fade_.elapsed >= fade_.duration * (1 - 1e-5f)
                        ? 1.0f
                        : Mathf::Clamp01(fade_.elapsed / fade_.duration);
    const Color c = Color::LerpUnclamped(fade_.from, fade_.to, t);
    if (fade_.rgb) {
        color.r = c.r;
        color.g = c.g;
        color.b = c.b;
    }
    // Channels outside the fade are left alone, so code may change them while it runs.
    if (fade_.alpha) color.a = c.a;
    if (t >= 1) fade_.active = false;
}

}  // namespace vx
