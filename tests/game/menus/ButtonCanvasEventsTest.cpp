/*
 * Calls the menu button handlers and checks the traces they leave: sounds in the audio log,
 * requests recorded by the fixture, and objects shown or hidden. The handlers are called directly
 * on their component, not through a click, so a failure points at the handler and not at the
 * button's wiring. Apart from the escaping case, each test loads a scene first, and a setting or
 * preference that the scene may read on start is written before that Load.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ads/AdManager.h"
#include "game/menus/ButtonCanvasEvents.h"
#include "game/menus/GunSelection.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Settings.h"
#include "platform/render/ScreenTexture.h"
#include "tests/game/menus/MenuFixture.h"

namespace vx::testing {
namespace {

class ButtonCanvasEventsTest : public MenuFixture {
  protected:
    // Looked up anew on each call, so no pointer is kept over a Load that replaces the scene.
    ButtonCanvasEvents* events(const std::string& controllers = "/Controllers") {
        return Get<ButtonCanvasEvents>(controllers);
    }
    // Counts over the whole audio log, which these tests never clear, so the total is cumulative:
    // a second result of 1 means that the second call added no sound.
    int ButtonSounds() {
        int n = 0;
        for (const auto& e : engine.system<AudioSystem>()->events())
            n += e.clip == "buttonSound" && e.kind == "atPoint";
        return n;
    }
};

TEST_F(ButtonCanvasEventsTest, AButtonClicksOnlyWhileSoundIsOn) {
    Load("0_SelectMode");
    events()->LoadMenu();
    EXPECT_EQ(ButtonSounds(), 1);
    // The value 1 turns the click off, and it takes effect with no Load in between.
    prefs().SetInt("soundKey", 1);
    events()->LoadMenu();
    EXPECT_EQ(ButtonSounds(), 1);
}

TEST_F(ButtonCanvasEventsTest, ASceneChangeFromAMenuFadesTheBackgroundOut) {
    Load("0_SelectMode");
    engine.Advance(1);
    events()->LoadMenu();
    engine.Advance(0.25);
    // A quarter of a second into the fade the alpha must already be at least 0.8.
    EXPECT_NEAR(Get<ScreenTexture>("/BgFadeObj")->color.a, 1, 0.2);
}

TEST_F(ButtonCanvasEventsTest, FeedbackWritesToTheSetAddressWithEscapedTexts) {
    engine.settings().Set("feedbackMail", "care@example.invalid");
    Load("0_SelectMode");
    events()->FeedBack();
    // The address keeps its "@" as it is, while the spaces in subject and body become %20.
    EXPECT_EQ(Requests("url"), std::vector<std::string>({"mailto:care@example.invalid?subject="
                                                         "Vantorix%203d&body=Vantorix%203D%20"
                                                         "Feedbck"}));
}

TEST_F(ButtonCanvasEventsTest, FeedbackWithoutAnAddressOpensNothing) {
    Load("0_SelectMode");
    events()->FeedBack();
    EXPECT_TRUE(Requests("url").empty());
    EXPECT_NE(Dump().find("No address is set for the feedback mail"), std::string::npos);
}

TEST_F(ButtonCanvasEventsTest, EscapingKeepsOnlyTheUnreservedCharacters) {
    EXPECT_EQ(ButtonCanvasEvents::EscapeUri("a-Z_0.9~"), "a-Z_0.9~");
    EXPECT_EQ(ButtonCanvasEvents::EscapeUri("a b&c=d?e/f"), "a%20b%26c%3Dd%3Fe%2Ff");
    // One character made of two UTF-8 bytes: each byte is escaped by itself, with upper-case hex
    // digits.
    EXPECT_EQ(ButtonCanvasEvents::EscapeUri("\xc3\xa9"), "%C3%A9");
    EXPECT_EQ(ButtonCanvasEvents::EscapeUri(""), "");
}

TEST_F(ButtonCanvasEventsTest, TheAdManagerServesMoreGamesLeaderboardsAndAchievements) {
    Load("0_SelectMode");
    events()->MoreGames();
    events()->LeaderBoard();
    events()->Achievements();
    EXPECT_TRUE(Requests("webView").empty()) << "skipped without an ad manager";
    // Added after the scene was loaded and used, so the handlers must look for the manager when
    // called.
    engine.CreateObject("AdManager")->AddComponent<AdManager>();
    events()->MoreGames();
    events()->LeaderBoard();
    events()->Achievements();
    // A single entry also shows that the earlier calls were dropped, not queued until a manager
    // came.
    EXPECT_EQ(Requests("webView"), std::vector<std::string>({"more games"}));
    EXPECT_EQ(Requests("gameServices"),
              std::vector<std::string>({"show leaderboard", "show achievements"}));
}

TEST_F(ButtonCanvasEventsTest, TheBackButtonsShowAPageAd) {
    Load("0_LevelSelection");
    events()->AllBackButtons();
    EXPECT_EQ(Requests("ad").back(), "interstitial");
}

TEST_F(ButtonCanvasEventsTest, TheEnergyPopUpsNeedTheirScreen) {
    Load("0_SelectMode");
    // Neither screen is open here, so these two calls only have to return without harm.
    events()->LoadEnergyBarInGunSelection();
    events()->LoadEnergyBarInLevelSelection();
    Load("0_GunSelection");
    GameObject* popUp = engine.CreateObject("RefillPopUp");
    popUp->SetActive(false);
    // The handler finds the pop-up through the screen's instance. It starts inactive, so being
    // active afterwards can only come from the call.
    GunSelection::_instance->refillPopUp = popUp;
    events()->LoadEnergyBarInGunSelection();
    EXPECT_TRUE(popUp->activeSelf());
    EXPECT_FALSE(At("/GunCamera")->activeSelf()) << "the guns go while the pop-up shows";
}

TEST_F(ButtonCanvasEventsTest, TheMenuSettingsShowThroughTheScreenController) {
    prefs().SetString("empty", "PlayerNameEntered");
    Load("0_MenuScene");
    events("/MenuControllers")->LoadSettings();
    EXPECT_TRUE(Shown("/Canvas/SettingsPage"));
    EXPECT_FALSE(Shown("/MenuCharacter"));
    events("/MenuControllers")->ShowMenu();
    EXPECT_TRUE(Shown("/Canvas/MenuPage"));
    EXPECT_FALSE(Shown("/Canvas/SettingsPage"));
    EXPECT_TRUE(Shown("/MenuCharacter"));
}

}  // namespace
}  // namespace vx::testing
