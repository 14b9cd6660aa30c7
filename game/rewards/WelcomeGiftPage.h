#pragma once
#include <string>

#include "platform/core/Core.h"

namespace vx {

class Button;
class Text;

// The welcome gift offered on the first start before the menu opens: claiming it records the
// player's consent with the ad service, pays the configured coins once per installation and goes
// on to the menu.
class WelcomeGiftPage : public Component {
  public:
    Ref<GameObject> PopUp;
    Ref<Button> ClaimBtn;
    Ref<Text> Desc;
    static inline Ref<WelcomeGiftPage> instance;

    static constexpr float kSlideFromY = 1000;
    static constexpr float kSlideTime = 0.4f;

    void Awake() override;

    void Open();
    void claimBtnClick();
    void Close();
    void QuitApp();
    void OpenTermsOfUse();
    void OpenPrivacyPolicy();

    // Whether the run's page is on screen.
    static bool IsShowing();

  private:
    void OpenPage(const std::string& setting, const std::string& what);
};

}  // namespace vx
