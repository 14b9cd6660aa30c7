#pragma once
#include "platform/core/Core.h"

namespace vx {

// Stand-in for the ad orchestration's start flow until that flow is built: the start scene hands
// over to the main menu (build index 1) at once when the welcome gift has been given before
// ("IsGotWelcomeGift" is stored), otherwise after 8 s. Remove it from the start scene when the
// ad manager opens the menu itself.
class StartSceneHandOver : public Component {
  public:
    void Start() override;
    void OpenMenu();

    static constexpr float kWaitForMenu = 8;
    static constexpr int kMenuBuildIndex = 1;
};

}  // namespace vx
