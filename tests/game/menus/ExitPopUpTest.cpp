/*
 * Tests the exit pop-up from the key press or click down to its result: panel shown, scene changed
 * or quit requested. Most cases start in the menu scene that SetUp loads and open the pop-up with
 * the back key, then let the opening animation run before they click a button. One case moves to
 * another scene and builds its own pop-up, because Yes acts differently outside the menu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/ads/AdManager.h"
#include "game/menus/ExitPopUp.h"
#include "platform/input/InputSystem.h"
#include "tests/game/menus/MenuFixture.h"

namespace vx::testing {
namespace {

const std::string kExit = "/Canvas/ExitPopUp";

class ExitPopUpTest : public MenuFixture {
  protected:
    void SetUp() override {
        prefs().SetString("empty", "PlayerNameEntered");
        Load("0_MenuScene");
    }
    // Press and release each get a frame of their own, so the next call counts as a new press.
    void BackKey() {
        auto* input = engine.system<InputSystem>();
        input->Key(KeyCode::Escape, true);
        engine.Step();
        input->Key(KeyCode::Escape, false);
        engine.Step();
    }
    ExitPopUp* popUp() { return ExitPopUp::instance.get(); }
};

TEST_F(ExitPopUpTest, TheBackKeyOpensAndClosesThePopUpInTurn) {
    EXPECT_FALSE(Shown(kExit + "/ExitInNoNet"));
    BackKey();
    EXPECT_TRUE(Shown(kExit + "/ExitInNoNet"));
    EXPECT_TRUE(popUp()->isNativeExtiOpened);
    // Compares the complete ad log in order, so a second interstitial would fail here too.
    EXPECT_EQ(Requests("ad"),
              std::vector<std::string>({"consent true", "banner top smart", "interstitial"}));
    BackKey();
    EXPECT_FALSE(Shown(kExit + "/ExitInNoNet"));
    EXPECT_FALSE(popUp()->isNativeExtiOpened);
    // A third press shows that closing resets the state, so the pop-up can open again.
    BackKey();
    EXPECT_TRUE(Shown(kExit + "/ExitInNoNet"));
}

TEST_F(ExitPopUpTest, ThePanelSlidesInAndTheButtonsGrowAfterIt) {
    BackKey();
    auto* panel = At(kExit + "/ExitInNoNet/PopUp")->transform();
    auto* yes = At(kExit + "/ExitInNoNet/PopUp/YesBtn")->transform();
    // Read straight after the key's two frames, while the panel is still far above its resting
    // place at 0 and the buttons have no size.
    EXPECT_GT(panel->localPosition().y, 500);
    EXPECT_FLOAT_EQ(yes->localScale().x, 0);
    engine.Advance(1.2);
    EXPECT_NEAR(panel->localPosition().y, 0, 1e-3);
    EXPECT_NEAR(yes->localScale().x, 1, 1e-3);
    EXPECT_NEAR(At(kExit + "/ExitInNoNet/PopUp/NoBtn")->transform()->localScale().y, 1, 1e-3);
}

TEST_F(ExitPopUpTest, NoClosesThePopUp) {
    BackKey();
    engine.Advance(1.2);
    ASSERT_TRUE(Click(kExit + "/ExitInNoNet/PopUp/NoBtn"));
    EXPECT_FALSE(Shown(kExit + "/ExitInNoNet"));
    EXPECT_FALSE(popUp()->isNativeExtiOpened);
}

TEST_F(ExitPopUpTest, YesInTheMenuQuits) {
    BackKey();
    engine.Advance(1.2);
    ASSERT_TRUE(Click(kExit + "/ExitInNoNet/PopUp/YesBtn"));
    EXPECT_EQ(Requests("app").back(), "quit");
    EXPECT_EQ(engine.activeSceneName(), "0_MenuScene");
}

TEST_F(ExitPopUpTest, YesElsewhereGoesBackToTheMenu) {
    ASSERT_TRUE(engine.LoadSceneNow("0_SelectMode"));
    GameObject* g = engine.CreateObject("ExitPopUp");
    auto* exit = g->AddComponent<ExitPopUp>();
    // Gives the new component a frame to start before its handler is called.
    engine.Step();
    exit->YesClick();
    // Checked before the wait below, since the scene change can destroy this object.
    EXPECT_FALSE(g->activeSelf());
    EXPECT_TRUE(WaitForScene("0_MenuScene", 0.1));
    const auto app = Requests("app");
    // Looks through all app requests, not just the last, so a quit at any point fails.
    EXPECT_EQ(std::count(app.begin(), app.end(), "quit"), 0);
}

TEST_F(ExitPopUpTest, AnExitPageWaitsForANetwork) {
    // An ad manager that knows an exit page; without a network the game's pop-up answers.
    GameObject* g = engine.CreateObject("Ads");
    auto* ads = g->AddComponent<AdManager>();
    ads->ExitLink = "https://example.invalid/exit";
    BackKey();
    EXPECT_TRUE(Shown(kExit + "/ExitInNoNet")) << "this build is never online";
    EXPECT_TRUE(Requests("webView").empty());
}

}  // namespace
}  // namespace vx::testing
