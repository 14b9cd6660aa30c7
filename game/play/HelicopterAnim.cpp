/*
 * Plays a looping flip-book on an image by having one method draw a sprite, advance the index and
 * schedule itself again.
 */
#include "game/play/HelicopterAnim.h"

#include "platform/ui/Image.h"

namespace vx {

void HelicopterAnim::Start() {
    Invoke("HelicopterWingsAnim", 0.5f);
}

void HelicopterAnim::HelicopterWingsAnim() {
    const int n = static_cast<int>(helicopterSprites.size());
    if (count >= 0 && count < n && helicopterImg)
        helicopterImg->sprite = helicopterSprites[static_cast<size_t>(count)];
    ++count;
    // Sprite 0 is the still frame: the cycle runs 1..last.
    if (count >= n) count = 1;
    // The gap is a seventh of val: 0.009 gives about 0.0013 seconds. With four sprites the index
    // runs 1, 2, 3, 1.
    Invoke("HelicopterWingsAnim", val / 7.0f);
}

VX_REFLECT(HelicopterAnim) {
    t.Field("helicopterSprites", &HelicopterAnim::helicopterSprites);
    t.Field("helicopterImg", &HelicopterAnim::helicopterImg);
    t.Field("val", &HelicopterAnim::val);
    t.Field("count", &HelicopterAnim::count);
    t.Method("HelicopterWingsAnim", &HelicopterAnim::HelicopterWingsAnim);
}

}  // namespace vx
