#include <gtest/gtest.h>

#include <string>

#include "apps/vantorix/PlaceholderScenes.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/Loading.h"
#include "game/play/GameManager.h"
#include "platform/core/Core.h"
#include "platform/core/Preferences.h"
#include "platform/ui/Button.h"
#include "tests/platform/core/TempContent.h"

namespace vx {
namespace {

// The game's own result and tutorial screens have their buttons; these stand for a build whose
// screens are still bare.
std::string BareBuild(const test::TempContent& content) {
    std::string list = "{\"scenes\": [";
    const char* names[] = {
        "0_Tutorial",     "0_Loading",        "0_Tutorial 1", "0_TutorialLevelComplete",
        "0_GunSelection", "0_LevelCompleted", "0_LevelFailed"};
    for (const char* n : names) {
        content.Write(std::string("scenes/") + n + ".json", "{\"objects\": []}");
        // Only the first entry finds the list ending in '[', so it alone goes without a comma in
        // front.
        list += std::string(list.back() == '[' ? "" : ", ") + "{\"name\": \"" + n +
                "\", \"file\": \"scenes/" + n + ".json\"}";
    }
    content.Write("build.json", list + "]}");
    return content.dir();
}

class PlaceholderScenesTest : public ::testing::Test {
  protected:
    // Steps until the stand-in speaks or `seconds` pass; what it said.
    std::string Wait(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            // The engine steps even on the frame that brings the message, so the caller gets
            // control back one step after the tick that spoke.
            std::string said = stand.Tick();
            engine.Step();
            if (!said.empty()) return said;
        }
        return {};
    }
    test::TempContent content;
    // Members are built in this order, so the scene files and build.json are written before the
    // engine is constructed from the content's configuration.
    const std::string dir = BareBuild(content);
    Engine engine{content.Config()};
    PlaceholderScenes stand{engine};
};

TEST_F(PlaceholderScenesTest, TheTutorialLevelsCountAsWonAndLeadToTheCompletionScreen) {
    LevelSelection::selectedLevel = 1;
    engine.prefs().SetInt("unlockLevels", 1);
    ASSERT_TRUE(engine.LoadSceneNow("0_Tutorial"));
    EXPECT_NE(Wait(2).find("the first tutorial taken as won"), std::string::npos);
    EXPECT_TRUE(GameManager::istutorial2);
    EXPECT_EQ(Loading::nextlevel, "0_Tutorial 1");
    engine.Step();
    EXPECT_EQ(engine.activeSceneName(), "0_Loading");

    ASSERT_TRUE(engine.LoadSceneNow("0_Tutorial 1"));
    EXPECT_NE(Wait(2).find("the second tutorial taken as won"), std::string::npos);
    EXPECT_EQ(engine.prefs().GetInt("playedTutorial"), 1);
    EXPECT_EQ(engine.prefs().GetInt("unlockLevels"), 2);
    engine.Step();
    EXPECT_EQ(engine.activeSceneName(), "0_TutorialLevelComplete");

    EXPECT_NE(Wait(2).find("next, on to 0_GunSelection"), std::string::npos);
    EXPECT_FALSE(GameManager::istutorial2);
}

TEST_F(PlaceholderScenesTest, ALostLevelGoesBackToTheLevelSelection) {
    ASSERT_TRUE(engine.LoadSceneNow("0_LevelFailed"));
    EXPECT_EQ(Wait(PlaceholderScenes::kWait - 0.1), "");
    // The first wait ends 0.1 s short of kWait and this one runs 0.1 s past it, so the message
    // must fall within these 12 frames.
    EXPECT_NE(Wait(0.2).find("back to 0_Loading (0_LevelSelection)"), std::string::npos);
    EXPECT_EQ(Loading::nextlevel, "0_LevelSelection");
}

TEST_F(PlaceholderScenesTest, AScreenWithAButtonIsLeftToThePlayers) {
    ASSERT_TRUE(engine.LoadSceneNow("0_LevelCompleted"));
    engine.CreateObject("Next")->AddComponent<Button>();
    EXPECT_EQ(Wait(3), "");
    EXPECT_EQ(engine.activeSceneName(), "0_LevelCompleted");
}

}  // namespace
}  // namespace vx
