#pragma once
#include <vector>

#include "platform/core/Core.h"
#include "platform/tween/Ease.h"

namespace vx {

// A page whose elements pop in one after another when it opens and shrink away when its close
// button is pressed.
class PageOpenTween : public Component {
  public:
    std::vector<Ref<GameObject>> allUI;
    float tweenTime = 0.35f;   // kept for the scenes; the timings below are fixed
    float tweendelay = 0.35f;  // likewise
    bool isLocal = false;
    int tweenType = 0;  // 0: pop the elements in on opening; anything else: no entrance
    EaseType easeType = EaseType::linear;  // not used
    EaseType easeTypeIn = EaseType::easeOutBack;
    EaseType easeTypeOut = EaseType::easeInBack;

    static constexpr float kOpenTime = 0.35f;
    static constexpr float kOpenStagger = 0.35f;
    static constexpr float kCloseTime = 0.25f;
    static constexpr float kCloseDelay = 0.05f;

    void OnEnable() override;
    void ClosePage();
    void CloseUI();

  private:
    void StopElementTweens();
};

}  // namespace vx
