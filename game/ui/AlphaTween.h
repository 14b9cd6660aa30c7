#pragma once
#include "platform/core/Core.h"
#include "platform/tween/Ease.h"

namespace vx {

class Tween;

// One alpha fade that AlphaScript::AlphFade hangs on an object: it fades every graphic of the
// object and, at the end, leaves the object active or not as asked and removes itself. A fade
// stopped before its end (the object's tweens stopped) removes this too, leaving the object as
// it is.
class AlphaTween : public Component {
  public:
    bool objActive = true;

    void Play(float alpha, float duration, float delay, EaseType ease);
    void Update() override;
    // The fade's completion call.
    void FadeDone();

  private:
    Ref<Tween> tween_;
    bool done_ = false;
};

}  // namespace vx
