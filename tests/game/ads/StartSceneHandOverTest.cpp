/*
 * Loads 0_Splash in a default Engine and checks when 0_MenuScene takes over, with and without the
 * stored IsGotWelcomeGift key. The key must be set before the load, and scene indexes 0 and 1 are
 * checked as well.
 */
#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/core/Preferences.h"

namespace vx::testing {
namespace {

TEST(StartSceneHandOverTest, AFirstLaunchWaitsEightSecondsForTheMenu) {
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("0_Splash"));
    engine.Advance(7.9);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    engine.Advance(0.2);
    EXPECT_EQ(engine.activeSceneName(), "0_MenuScene");
    EXPECT_EQ(engine.activeSceneIndex(), 1);
}

TEST(StartSceneHandOverTest, AfterTheWelcomeGiftTheMenuOpensAtOnce) {
    Engine engine;
    engine.prefs().SetString("IsGotWelcomeGift", "true");
    ASSERT_TRUE(engine.LoadSceneNow("0_Splash"));
    engine.Step(2);
    EXPECT_EQ(engine.activeSceneName(), "0_MenuScene");
}

}  // namespace
}  // namespace vx::testing
