/*
 * Each fade becomes a new AlphaTween component on the target, which carries it out and then
 * removes itself.
 */
#include "game/ui/AlphaScript.h"

#include "game/ui/AlphaTween.h"

namespace vx {

void AlphaScript::AlphFade(GameObject* TweenObj, float AlphaTo, float TweenTime, float DelayTime,
                           vx::EaseType EaseType, bool ObjActive) {
    if (!TweenObj || TweenObj->destroyed()) return;
    TweenObj->SetActive(true);
    auto* fade = TweenObj->AddComponent<AlphaTween>();
    // Set before Play, which can finish at once and would then apply the old value.
    fade->objActive = ObjActive;
    fade->Play(AlphaTo, TweenTime, DelayTime, EaseType);
}

VX_REFLECT(AlphaScript) {
    t.Field("CurrentObject", &AlphaScript::CurrentObject);
    t.Field("IsNeedObjectFalse", &AlphaScript::IsNeedObjectFalse);
}

}  // namespace vx
