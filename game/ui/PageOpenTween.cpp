#include "game/ui/PageOpenTween.h"

#include "platform/tween/EaseCodec.h"
#include "platform/tween/Tweener.h"

namespace vx {

// Tweens left over from an earlier opening or closing would fight the new ones (those on the
// page's own children waited, paused, while it was hidden).
void PageOpenTween::StopElementTweens() {
    for (const auto& e : allUI)
        if (e) Tweener::Stop(e.get());
}

void PageOpenTween::OnEnable() {
    StopElementTweens();
    for (const auto& e : allUI)
        if (e) e->transform()->SetLocalScale(Vector3::one());
    if (tweenType != 0) return;
    for (size_t i = 0; i < allUI.size(); ++i) {
        if (!allUI[i]) continue;
        Tweener::ScaleFrom(allUI[i].get(), Vector3::zero(),
                           TweenOptions{}
                               .Duration(kOpenTime)
                               .Delay(static_cast<float>(i) * kOpenStagger)
                               .Ease(easeTypeIn)
                               .Local(isLocal));
    }
}

void PageOpenTween::ClosePage() {
    StopElementTweens();
    bool any = false;
    for (const auto& e : allUI) {
        if (!e) continue;
        any = true;
        Tweener::ScaleTo(e.get(), Vector3::zero(),
                         TweenOptions{}
                             .Duration(kCloseTime)
                             .Delay(kCloseDelay)
                             .Ease(easeTypeOut)
                             .Local(isLocal)
                             .OnComplete("CloseUI", this));
    }
    // Nothing to shrink: the page closes at once.
    if (!any) CloseUI();
}

void PageOpenTween::CloseUI() {
    // The first element to finish closes the page; the others finish with it.
    StopElementTweens();
    gameObject()->SetActive(false);
    for (const auto& e : allUI)
        if (e) e->transform()->SetLocalScale(Vector3::one());
}

VX_REFLECT(PageOpenTween) {
    t.Field("allUI", &PageOpenTween::allUI);
    t.Field("tweenTime", &PageOpenTween::tweenTime);
    t.Field("tweendelay", &PageOpenTween::tweendelay);
    t.Field("isLocal", &PageOpenTween::isLocal);
    t.Field("tweenType", &PageOpenTween::tweenType);
    t.Field("easeType", &PageOpenTween::easeType);
    t.Field("easeTypeIn", &PageOpenTween::easeTypeIn);
    t.Field("easeTypeOut", &PageOpenTween::easeTypeOut);
    t.Method("ClosePage", &PageOpenTween::ClosePage);
    t.Method("CloseUI", &PageOpenTween::CloseUI);
}

}  // namespace vx
