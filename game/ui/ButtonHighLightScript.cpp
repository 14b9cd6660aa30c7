/*
 * Waits delayTime through Invoke, then starts one endlessly looping punch of the scale.
 */
#include "game/ui/ButtonHighLightScript.h"

#include "platform/tween/Tweener.h"

namespace vx {

void ButtonHighLightScript::Start() {
    Invoke("HighLight", delayTime);
}

void ButtonHighLightScript::HighLight() {
    // The comparison is with a scale of exactly one, so a button laid out at another size does not
    // pulse either.
    if (transform()->localScale() != Vector3::one()) return;
    // totalTime is half a pulse: the default 0.25 gives a 0.5 s loop.
    Tweener::PunchScale(gameObject(), {changeAmount, changeAmount, changeAmount}, totalTime * 2,
                        TweenOptions{}.Loop(LoopType::loop).Local());
}

VX_REFLECT(ButtonHighLightScript) {
    t.Field("changeAmount", &ButtonHighLightScript::changeAmount);
    t.Field("totalTime", &ButtonHighLightScript::totalTime);
    t.Field("delayTime", &ButtonHighLightScript::delayTime);
    t.Field("isLocal", &ButtonHighLightScript::isLocal);
    t.Method("HighLight", &ButtonHighLightScript::HighLight);
}

}  // namespace vx
