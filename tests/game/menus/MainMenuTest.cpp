/*
 * Checks the main menu scene: its first page, the profile defaults of a fresh store, the slide and
 * camera movements, the settings page and the report to the ad manager. Stored values go in before
 * the scene loads, since the menu reads them as it starts. Animated values are read once right
 * after the load or click and again after time has passed, which shows both the start and the end
 * of a movement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/ads/AdManager.h"
#include "game/menus/MainMenu.h"
#include "platform/ui/Text.h"
#include "tests/game/menus/MenuFixture.h"

namespace vx::testing {
namespace {

const std::string kMenu = "/Canvas/MenuPage";

class MainMenuTest : public MenuFixture {
  protected:
    // Marks the name as already given, which keeps the name page from opening over the menu.
    void Named() { prefs().SetString("empty", "PlayerNameEntered"); }
    MainMenu* menu() { return MainMenu::_instance.get(); }
};

TEST_F(MainMenuTest, StartsOnTheMenuPageWithTheCharacterAndTheCoins) {
    Named();
    prefs().SetInt("totalMoney", 2500);
    Load("0_MenuScene");
    EXPECT_TRUE(Shown(kMenu));
    EXPECT_FALSE(Shown("/Canvas/SettingsPage"));
    EXPECT_TRUE(Shown("/MenuCharacter"));
    EXPECT_FALSE(Shown("/Canvas/NamePage"));
    EXPECT_EQ(Get<Text>(kMenu + "/Coins")->text, "2500");
    EXPECT_EQ(MainMenu::currentSceneLoaded, "menu");
    // Kept in a variable because Requests returns a new vector on each call; begin and end must
    // come from the same one.
    const auto app = Requests("app");
    EXPECT_NE(std::find(app.begin(), app.end(), "keepAwake on"), app.end());
}

TEST_F(MainMenuTest, AFreshStoreGetsTheProfileDefaultsAndTheNamePage) {
    Load("0_MenuScene");
    EXPECT_FLOAT_EQ(prefs().GetFloat("playerlevel"), 0);
    // A zero could also be what a missing key reads as, so this shows that the default was really
    // stored.
    EXPECT_TRUE(prefs().HasKey("playerlevel"));
    EXPECT_EQ(prefs().GetString("empty"), "empty");
    EXPECT_TRUE(Shown("/Canvas/NamePage"));
}

TEST_F(MainMenuTest, TheMenuButtonsSlideInFromTheLeft) {
    Named();
    Load("0_MenuScene");
    auto* set = At(kMenu + "/MenuSet")->transform();
    // After the first frame the set is still well to the left; 0.6 s later it must be in place.
    EXPECT_LT(set->localPosition().x, -100);
    engine.Advance(0.6);
    EXPECT_NEAR(set->localPosition().x, 0, 1e-3);
}

TEST_F(MainMenuTest, TheCameraDriftsToAndFroBehindTheMenu) {
    Named();
    Load("0_MenuScene");
    auto* rig = At("/CameraRig")->transform();
    // One leg of the drift takes 15 s, so the rig is at kCameraDriftX after 15 s and back at 0
    // after 30 s.
    engine.Advance(15);
    EXPECT_NEAR(rig->position().x, MainMenu::kCameraDriftX, 0.1);
    engine.Advance(15);
    EXPECT_NEAR(rig->position().x, 0, 0.1);
}

TEST_F(MainMenuTest, SettingsOpenSlidingInAndTheMenuComesBack) {
    Named();
    Load("0_MenuScene");
    // Lets the menu buttons finish sliding in before one is clicked.
    engine.Advance(1);
    ASSERT_TRUE(Click(kMenu + "/SettingsBtn"));
    EXPECT_TRUE(Shown("/Canvas/SettingsPage"));
    EXPECT_FALSE(Shown(kMenu));
    EXPECT_FALSE(Shown("/MenuCharacter"));
    EXPECT_TRUE(Shown("/SettingsCharacter"));
    // The page is active from the click on but starts off to the left, so being shown does not yet
    // mean being in place.
    EXPECT_LT(At("/Canvas/SettingsPage")->transform()->localPosition().x, -500);
    engine.Advance(0.6);
    EXPECT_NEAR(At("/Canvas/SettingsPage")->transform()->localPosition().x, 0, 1e-3);

    ASSERT_TRUE(Click("/Canvas/SettingsPage/BackBtn"));
    EXPECT_TRUE(Shown(kMenu));
    EXPECT_FALSE(Shown("/Canvas/SettingsPage"));
    EXPECT_TRUE(Shown("/MenuCharacter"));
    EXPECT_FALSE(Shown("/SettingsCharacter"));
}

TEST_F(MainMenuTest, ThePageIsReportedToTheAdManagerWhenThereIsOne) {
    Named();
    Load("0_MenuScene");
    // Makes sure there are requests to look through; the loop below would pass on an empty list.
    EXPECT_TRUE(Requests("ad").size() >= 1);
    for (const auto& r : Requests("ad")) EXPECT_EQ(r.find("RunActions"), std::string::npos);

    // The splash scene brings the AdManager, and the test relies on that instance living on when
    // the menu scene is loaded.
    ASSERT_TRUE(engine.LoadSceneNow("0_Splash"));
    engine.Step();
    ASSERT_NE(AdManager::instance, nullptr);
    prefs().SetString("IsGotWelcomeGift", "true");
    Load("0_MenuScene");
    // Both menu controllers report the menu, with the stored (never written) level 0.
    const auto& calls = AdManager::instance->calls();
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& c : calls) {
        EXPECT_EQ(c.page, AdManager::PageType::Menu);
        EXPECT_EQ(c.level, 0);
        EXPECT_EQ(c.score, 0);
    }
}

TEST_F(MainMenuTest, TodaysDateAndTheRecruitPopUp) {
    Named();
    Load("0_MenuScene");
    menu()->AssignTodayDate("7 March");
    EXPECT_EQ(Get<Text>(kMenu + "/TodayDate")->text, "7 March");
    menu()->RecruitAndEarnBtnClicked();  // no pop-up in this scene: only the character goes
    EXPECT_FALSE(Shown("/MenuCharacter"));
}

}  // namespace
}  // namespace vx::testing
