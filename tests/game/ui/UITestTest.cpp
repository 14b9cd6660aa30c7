/*
 * Presses the menu's buttons by method name and checks which of three pages is active afterwards.
 * SetUp starts with the menu shown and the other two hidden, and each press must swap the menu for
 * a page or bring it back. A page that is not set must not stop the menu from switching.
 */
#include <gtest/gtest.h>

#include <array>

#include "game/ui/UITest.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class UITestTest : public UiFixture {
  protected:
    void SetUp() override {
        ui = Make("Canvas")->AddComponent<UITest>();
        ui->menuPage = Make("Menu");
        ui->settingsPage = Make("Settings");
        ui->dailyRewardspage = Make("Daily");
        ui->settingsPage->SetActive(false);
        ui->dailyRewardspage->SetActive(false);
    }
    // Which pages show: menu, settings, daily rewards.
    std::array<bool, 3> Shown() const {
        // Dereferences all three pages, so the test that clears one looks at the menu directly.
        return {ui->menuPage->activeSelf(), ui->settingsPage->activeSelf(),
                ui->dailyRewardspage->activeSelf()};
    }
    UITest* ui = nullptr;
};

TEST_F(UITestTest, EachButtonShowsItsPageInPlaceOfTheMenu) {
    // The order matters: each press starts from the pages the previous one left.
    const struct {
        const char* method;
        std::array<bool, 3> shown;
    } presses[] = {
        {"SettingsBtnClicked", {false, true, false}},
        {"Settings_BackBtnClicked", {true, false, false}},
        {"DailyRewardsBtnClicked", {false, false, true}},
        {"Dailyrewards_CloseBtnClicked", {true, false, false}},
    };
    for (const auto& p : presses) {
        ASSERT_TRUE(ui->CallMethod(p.method)) << p.method;
        EXPECT_EQ(Shown(), p.shown) << p.method;
    }
}

TEST_F(UITestTest, AMissingPageIsSkipped) {
    ui->dailyRewardspage = nullptr;
    ui->DailyRewardsBtnClicked();
    EXPECT_FALSE(ui->menuPage->activeSelf());
    ui->Dailyrewards_CloseBtnClicked();
    EXPECT_TRUE(ui->menuPage->activeSelf());
}

}  // namespace
}  // namespace vx::testing
