/*
 * Checks the menu's button handler: the profile texts, the order of ad requests, the way to the
 * gun selection, the store pages and the game services. Open stores a finished name and loads the
 * menu scene; the tests then click buttons or call the handler, and read the effect from the
 * service log, the engine log or the objects. The log keeps its order and includes what the scene
 * asked for as it started, so the checks compare whole lists, the last entry or what follows a
 * saved start.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ads/AdManager.h"
#include "game/menus/MenuHandler.h"
#include "platform/core/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/menus/MenuFixture.h"

namespace vx::testing {
namespace {

const std::string kHandlerMenu = "/Canvas/MenuPage";

class MenuHandlerTest : public MenuFixture {
  protected:
    // Other preferences and settings that a test needs at start-up have to be set before this
    // call.
    void Open() {
        prefs().SetString("empty", "PlayerNameEntered");
        Load("0_MenuScene");
    }
    MenuHandler* handler() { return MenuHandler::instance.get(); }
};

TEST_F(MenuHandlerTest, ShowsTheNameAndTheLevelWithItsBar) {
    prefs().SetString("playername", "Kim");
    prefs().SetFloat("playerlevel", 3);
    Open();
    EXPECT_EQ(Get<Text>(kHandlerMenu + "/PlayerName")->text, "Kim");
    // A whole level is written without decimals although it is stored as a float; 2.5 in the next
    // test keeps its fraction.
    EXPECT_EQ(Get<Text>(kHandlerMenu + "/PlayerLevel")->text, "Level 3");
    EXPECT_FLOAT_EQ(Get<Image>(kHandlerMenu + "/LevelBar")->fillAmount(), 0.6f);
}

TEST_F(MenuHandlerTest, ALevelWithAFractionShowsIt) {
    prefs().SetFloat("playerlevel", 2.5f);
    Open();
    EXPECT_EQ(Get<Text>(kHandlerMenu + "/PlayerLevel")->text, "Level 2.5");
    EXPECT_EQ(MenuHandler::ShortNumber(0), "0");
}

TEST_F(MenuHandlerTest, AsksForConsentAndTheBannerWhenItStarts) {
    Open();
    EXPECT_EQ(Requests("ad"), std::vector<std::string>({"consent true", "banner top smart"}));
}

TEST_F(MenuHandlerTest, SettingsHideTheBannerWithAPageAdAndBackShowsIt) {
    Open();
    handler()->SettingsBtnCLicked();
    // The whole list is compared, so the order counts: the banner has to be hidden before the page
    // ad is asked for.
    EXPECT_EQ(Requests("ad"), std::vector<std::string>({"consent true", "banner top smart",
                                                        "hide banner", "interstitial"}));
    EXPECT_FALSE(Shown(kHandlerMenu));
    EXPECT_TRUE(Shown("/Canvas/SettingsPage"));
    handler()->Settings_backBtnClicked();
    EXPECT_EQ(Requests("ad").back(), "banner top smart");
    EXPECT_TRUE(Shown(kHandlerMenu));
}

TEST_F(MenuHandlerTest, GunsLeadToTheGunSelectionAndHideTheBanner) {
    Open();
    engine.Advance(1);
    ASSERT_TRUE(Click(kHandlerMenu + "/MenuSet/GunsBtn"));
    // The change of scene is delayed: after 0.25 s the menu is still active, and the wait below
    // allows 12 more frames, 0.2 x 60.
    engine.Advance(0.25);
    EXPECT_EQ(engine.activeSceneName(), "0_MenuScene");
    EXPECT_TRUE(WaitForScene("0_GunSelection", 0.2));
    EXPECT_EQ(Requests("ad").back(), "hide banner");
}

TEST_F(MenuHandlerTest, RatingOpensTheStorePageOfThePackage) {
    engine.settings().Set("packageId", "com.example.game");
    Open();
    handler()->RateUs();
    EXPECT_EQ(Requests("url"), std::vector<std::string>({"market://details?id=com.example.game"}));
}

TEST_F(MenuHandlerTest, WithoutAPackageIdentifierRatingOpensNothing) {
    Open();
    // Both calls must log the lack of an address and send no request.
    handler()->RateUs();
    handler()->MoreGames();
    EXPECT_TRUE(Requests("url").empty());
    EXPECT_NE(Dump().find("No address is set for the store page"), std::string::npos);
    EXPECT_NE(Dump().find("No address is set for the developer page"), std::string::npos);
}

TEST_F(MenuHandlerTest, AchievementsAndLeaderboardsGoThroughTheAdManager) {
    Open();
    // What the menu's game-services controller asked when it started.
    const auto startUp = Requests("gameServices");
    handler()->AchievementBtnClicked();
    // Without an AdManager the press has to do nothing, so the list is still the one from
    // start-up.
    EXPECT_EQ(Requests("gameServices"), startUp) << "no ad manager in this run";
    GameObject* g = engine.CreateObject("AdManager");
    // No frame runs between this and the next press, so the manager must be reachable as soon as
    // it is added.
    g->AddComponent<AdManager>();
    handler()->AchievementBtnClicked();
    handler()->LeaderboardBtnClicked();
    // The player is signed out: each press asks for a sign-in instead of a screen.
    auto asked = Requests("gameServices");
    // Drops the start-up requests, which leaves the two presses made with a manager.
    asked.erase(asked.begin(), asked.begin() + static_cast<long>(startUp.size()));
    EXPECT_EQ(asked, std::vector<std::string>({"sign in", "sign in"}));
}

}  // namespace
}  // namespace vx::testing
