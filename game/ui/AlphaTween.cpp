/*
 * A fade ends once, either through FadeDone or through Update noticing that the tween has gone;
 * done_ keeps the two from both acting.
 */
#include "game/ui/AlphaTween.h"

#include "platform/tween/Tweener.h"

namespace vx {

void AlphaTween::Play(float alpha, float duration, float delay, EaseType ease) {
    tween_ = Tweener::FadeTo(
        gameObject(), alpha,
        TweenOptions{}.Duration(duration).Delay(delay).Ease(ease).OnComplete("FadeDone", this));
    // No tween means nothing to fade, so the end state is applied immediately.
    if (!tween_) FadeDone();
}

void AlphaTween::Update() {
    if (!done_ && !tween_) {
        done_ = true;
        engine().Destroy(this);
    }
}

void AlphaTween::FadeDone() {
    if (done_) return;
    done_ = true;
    engine().Destroy(this);
    gameObject()->SetActive(objActive);
}

VX_REFLECT(AlphaTween) {
    t.Field("objActive", &AlphaTween::objActive);
    t.Method("FadeDone", &AlphaTween::FadeDone);
}

}  // namespace vx
