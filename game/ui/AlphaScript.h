#pragma once
#include "platform/core/Core.h"
#include "platform/tween/Ease.h"

namespace vx {

// The shared alpha fade of menu graphics. The fields are kept for the scenes that set them; the
// fade itself is the class-wide AlphFade.
class AlphaScript : public Component {
  public:
    Ref<GameObject> CurrentObject;
    bool IsNeedObjectFalse = false;

    // Activates TweenObj and fades its text, image or sprite from the current alpha to AlphaTo
    // over TweenTime seconds after DelayTime; at the end the object is left active exactly when
    // ObjActive is set. A missing object is skipped.
    static void AlphFade(GameObject* TweenObj, float AlphaTo, float TweenTime, float DelayTime,
                         EaseType EaseType, bool ObjActive);
};

}  // namespace vx
