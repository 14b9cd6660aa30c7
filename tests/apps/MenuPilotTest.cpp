/*
 * Lets MenuPilot play the menu scenes on a real Engine and checks what it presses and, in some
 * tests, the preferences or scene that result. A test sets the preferences it needs, loads a scene
 * and calls Fly, which advances pilot and engine together and collects the events in order.
 * Preferences are set before the scene loads, so that the screen starts from them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/vantorix/MenuPilot.h"
#include "platform/core/Core.h"
#include "platform/core/Preferences.h"

namespace vx {
namespace {

class MenuPilotTest : public ::testing::Test {
  protected:
    // Runs the pilot for `seconds`, gathering what it did.
    void Fly(double seconds) {
        // Time runs at 60 frames a second. Adding 0.5 rounds to the nearest frame: 8.1 seconds is
        // 486 frames, even if the product falls just below that.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            // The pilot acts before the engine steps, once per frame. Events are taken each time
            // and appended, so they carry over from one Fly to the next.
            pilot.Tick();
            for (auto& e : pilot.TakeEvents()) events.push_back(e);
            engine.Step();
        }
    }
    Engine engine;
    // Built from engine, so it must be declared after it.
    MenuPilot pilot{engine};
    std::vector<std::string> events;
};

TEST_F(MenuPilotTest, NamesItselfThenPressesPlay) {
    ASSERT_TRUE(engine.LoadSceneNow("0_MenuScene"));
    // The look time covers the first action and each pause one of the next two; 0.1 is a margin.
    Fly(MenuPilot::kLookTime + 2 * MenuPilot::kPressPause + 0.1);
    EXPECT_THAT(events, ::testing::ElementsAre("types \"Pilot\" into /Canvas/NamePage/NameField",
                                               "presses /Canvas/NamePage/ContinueBtn",
                                               "presses /Canvas/MenuPage/MenuSet/PlayBtn"));
    EXPECT_EQ(engine.prefs().GetString("playername"), "Pilot");
}

TEST_F(MenuPilotTest, ClaimsTheWelcomeGiftOfAFirstStartAndGoesOnToTheMenu) {
    ASSERT_TRUE(engine.LoadSceneNow("0_Splash"));
    Fly(MenuPilot::kLookTime + 0.1);
    EXPECT_THAT(events, ::testing::ElementsAre(
                            "presses /WelcomeGiftCanvas/WelcomeGiftPage/PopUp/ClaimBtn"));
    EXPECT_EQ(engine.prefs().GetString("IsGotWelcomeGift"), "true");
    // Checks that the press really took effect in the game, beyond being reported.
    EXPECT_EQ(engine.prefs().GetInt("totalMoney"), 500);
    Fly(8.1);
    EXPECT_EQ(engine.activeSceneName(), "0_MenuScene");
}

TEST_F(MenuPilotTest, WaitsBeforeItsFirstPressOnANewScreen) {
    engine.prefs().SetString("empty", "PlayerNameEntered");
    ASSERT_TRUE(engine.LoadSceneNow("0_MenuScene"));
    // Stops 0.1 seconds short of the look time, so no press is due yet.
    Fly(MenuPilot::kLookTime - 0.1);
    EXPECT_TRUE(events.empty());
}

TEST_F(MenuPilotTest, PicksTheNewestUnlockedLevelsCard) {
    engine.prefs().SetInt("unlockLevels", 5);
    ASSERT_TRUE(engine.LoadSceneNow("0_LevelSelection"));
    Fly(MenuPilot::kLookTime + 0.1);
    EXPECT_THAT(events, ::testing::ElementsAre("presses /Canvas/LevelSelectionSet/Content/Level5"));
}

TEST_F(MenuPilotTest, TakesTheNewestLevelsWorld) {
    engine.prefs().SetInt("unlockLevels", 7);
    ASSERT_TRUE(engine.LoadSceneNow("0_SelectMode"));
    Fly(MenuPilot::kLookTime + 0.1);
    EXPECT_THAT(events, ::testing::ElementsAre("presses /Canvas/Worlds/Mode2"));
}

TEST_F(MenuPilotTest, ALockedWorldSendsItToTheFirst) {
    engine.prefs().SetInt("unlockLevels", 3);
    ASSERT_TRUE(engine.LoadSceneNow("0_SelectMode"));
    Fly(MenuPilot::kLookTime + 0.1);
    EXPECT_THAT(events, ::testing::ElementsAre("presses /Canvas/Worlds/Mode1"));
}

}  // namespace
}  // namespace vx
