#pragma once
#include "platform/core/Core.h"

namespace vx {

// The menu's answer to the device back key: a page ad, then either the ad package's exit page
// (online, when the configuration names one) or the game's own exit pop-up, opened and closed
// in turn. Yes quits from the menu and goes back to the menu from anywhere else.
class ExitPopUp : public Component {
  public:
    static inline Ref<ExitPopUp> instance;

    Ref<GameObject> ExitInNoNet, PopUp, YesBtn, NoBtn;
    bool isNativeExtiOpened = false;

    void Awake() override;
    void Update() override;
    void NoClick();
    void YesClick();

    static constexpr int kMenuBuildIndex = 1;

  private:
    void BackKey();
    void Open();
    void Close();
};

}  // namespace vx
