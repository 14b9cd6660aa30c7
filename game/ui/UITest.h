#pragma once
#include "platform/core/Core.h"

namespace vx {

// Switches the menu between its main page and the settings or daily-reward page.
class UITest : public Component {
  public:
    Ref<GameObject> menuPage;
    Ref<GameObject> settingsPage;
    Ref<GameObject> dailyRewardspage;

    void SettingsBtnClicked();
    void Settings_BackBtnClicked();
    void DailyRewardsBtnClicked();
    void Dailyrewards_CloseBtnClicked();

  private:
    static void Swap(const Ref<GameObject>& show, const Ref<GameObject>& hide);
};

}  // namespace vx
