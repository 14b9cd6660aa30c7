/*
 * Adds a fixed step each frame, so the filling speed follows the frame rate.
 */
#include "game/ui/BarFillAnimation.h"

#include "platform/ui/Image.h"

namespace vx {

void BarFillAnimation::Awake() {
    image_ = GetComponent<Image>();
}

void BarFillAnimation::Update() {
    // With toValue 0.5 the steps go on through 4.95 and stop at 5.1, a fill of 0.51.
    if (!(toValue >= fromValue / 10)) return;
    fromValue += kStep;
    if (Image* image = image_.get()) image->SetFillAmount(fromValue / 10);
}

VX_REFLECT(BarFillAnimation) {
    t.Field("fromValue", &BarFillAnimation::fromValue);
    t.Field("toValue", &BarFillAnimation::toValue);
}

}  // namespace vx
