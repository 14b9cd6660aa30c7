/*
 * Answers the menu's buttons by swapping two pages. Each handler names the page to show and the
 * one to hide, and the main page is on one side of every swap.
 */
#include "game/ui/UITest.h"

namespace vx {

// Either page may be unset and the other is still switched.
void UITest::Swap(const Ref<GameObject>& show, const Ref<GameObject>& hide) {
    if (show) show->SetActive(true);
    if (hide) hide->SetActive(false);
}

void UITest::SettingsBtnClicked() {
    Swap(settingsPage, menuPage);
}

void UITest::Settings_BackBtnClicked() {
    Swap(menuPage, settingsPage);
}

void UITest::DailyRewardsBtnClicked() {
    Swap(dailyRewardspage, menuPage);
}

void UITest::Dailyrewards_CloseBtnClicked() {
    Swap(menuPage, dailyRewardspage);
}

VX_REFLECT(UITest) {
    t.Field("menuPage", &UITest::menuPage);
    t.Field("settingsPage", &UITest::settingsPage);
    t.Field("dailyRewardspage", &UITest::dailyRewardspage);
    t.Method("SettingsBtnClicked", &UITest::SettingsBtnClicked);
    t.Method("Settings_BackBtnClicked", &UITest::Settings_BackBtnClicked);
    t.Method("DailyRewardsBtnClicked", &UITest::DailyRewardsBtnClicked);
    t.Method("Dailyrewards_CloseBtnClicked", &UITest::Dailyrewards_CloseBtnClicked);
}

}  // namespace vx
