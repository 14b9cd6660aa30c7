/*
 * Runs the glint round a square with a chain of tweens: each move names NextMove as its completion
 * call, which starts the following side. Enabling begins a new round at the first side, and
 * disabling stops the tweens and so breaks the chain.
 */
#include "game/ui/UIButtonGlowAnimationScript.h"

#include "game/ui/AlphaScript.h"
#include "platform/tween/Tweener.h"

namespace vx {

void UIButtonGlowAnimationScript::OnEnable() {
    side_ = 0;
    NextMove();
}

// A hidden button's moves would wait and then run beside the new round started on showing it.
void UIButtonGlowAnimationScript::OnDisable() {
    Tweener::Stop(gameObject());
}

void UIButtonGlowAnimationScript::NextMove() {
    // Each side changes one coordinate and keeps the other. With value 50 the sides end at x 50, y
    // -50, x -50 and y 50.
    Vector3 target = transform()->localPosition();
    switch (side_) {
        case 0:
            target.x = value;
            break;
        case 1:
            target.y = -value;
            break;
        case 2:
            target.x = -value;
            break;
        default:
            target.y = value;
            break;
    }
    if (side_ == 1 || side_ == 3) {
        AlphaScript::AlphFade(gameObject(), 0, kDimTime, 0, EaseType::linear, true);
        AlphaScript::AlphFade(gameObject(), kGlowAlpha, kDimTime, kDimHold, EaseType::linear, true);
    }
    // The side is advanced before the tween starts, so the completion call finds the next one;
    // after 3 it returns to 0.
    side_ = (side_ + 1) % 4;
    Tweener::MoveTo(gameObject(), target,
                    TweenOptions{}
                        .Duration(moveTime)
                        .Ease(EaseType::linear)
                        .Local()
                        .OnComplete("NextMove", this));
}

VX_REFLECT(UIButtonGlowAnimationScript) {
    t.Field("value", &UIButtonGlowAnimationScript::value);
    t.Field("moveTime", &UIButtonGlowAnimationScript::moveTime);
    t.Method("NextMove", &UIButtonGlowAnimationScript::NextMove);
}

}  // namespace vx
