/*
 * Hides the banner and then queues its entrance tweens, each running from an offset start to the
 * placement the object already has. The bars wait half a second and finish at 0.9 seconds, just
 * before the title settles at 1.0.
 */
#include "game/play/VictoryAnimations.h"

#include "platform/tween/Tweener.h"

namespace vx {

namespace {

void SlideInFromX(const Ref<GameObject>& g, float x, const TweenOptions& how) {
    if (!g) return;
    // Only x is replaced, so the bar keeps its height and depth; the options passed in must be
    // local to match this position.
    Vector3 from = g->transform()->localPosition();
    from.x = x;
    Tweener::MoveFrom(g.get(), from, how);
}

}  // namespace

void VictoryAnimations::Start() {
    // Tweens wait on a hidden object, so the entrance plays when the banner is shown.
    gameObject()->SetActive(false);
    const TweenOptions slide =
        TweenOptions{}.Duration(kSlideTime).Delay(kSlideDelay).Ease(EaseType::easeOutExpo).Local();
    SlideInFromX(imageTop, kTopFromX, slide);
    SlideInFromX(imageBottom, kBottomFromX, slide);
    if (victoryTitle) {
        const Vector3 size = victoryTitle->transform()->localScale();
        // A title of scale 1 starts at 2.5 in width and height.
        Tweener::ScaleFrom(victoryTitle.get(),
                           {size.x * kTitleFromScale, size.y * kTitleFromScale, size.z},
                           TweenOptions{}.Duration(kTitleTime).Ease(EaseType::easeOutElastic));
    }
}

VX_REFLECT(VictoryAnimations) {
    t.Field("imageTop", &VictoryAnimations::imageTop);
    t.Field("imageBottom", &VictoryAnimations::imageBottom);
    t.Field("victoryTitle", &VictoryAnimations::victoryTitle);
}

}  // namespace vx
