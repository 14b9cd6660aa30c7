#pragma once
#include "platform/core/Core.h"

namespace vx {

class Text;

// The share prompt: a share button with a coin reward, and a close button that only pops up
// after a while. Hidden from creation until opened.
class SharePage : public Component {
  public:
    static inline Ref<SharePage> instance;
    Ref<GameObject> PopUp;
    Ref<GameObject> CloseBtn;
    Ref<Text> Desc;

    static constexpr float kCloseButtonDelay = 2.5f;
    static constexpr float kRewardDelay = 2;

    void Awake() override;
    void Open();
    void ShareClick();
    void Close();

  private:
    // The close button's own size, taken before any entrance changes it.
    Vector3 closeScale_ = Vector3::one();
};

}  // namespace vx
