/*
 * Plays whole runs of scenes with the autopilot and checks which scenes were loaded, which buttons
 * were pressed and what progress was saved. Each test sets the static game state, then loads its
 * first scene. The first three hand over to Play, which repeats tick, step and follow until the
 * road is over; the last one steps the engine and the road by hand, with no pilot ticking.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "apps/vantorix/Autopilot.h"
#include "apps/vantorix/LevelRoad.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/Loading.h"
#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "game/play/LevelFailed.h"
#include "game/play/TutorialScenes.h"
#include "platform/core/Core.h"

namespace vx {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The autopilot on the road of one play, as `vantorix play` drives it: the level or tutorial
// scenes, the screens that end them, and the loading screen between, until the play leaves it.
class AutopilotRoadTest : public ::testing::Test {
  protected:
    // Plays until the road is over or `seconds` of game time have passed; true when it is over.
    bool Play(double seconds, const std::function<void()>& eachFrame = {}) {
        // Time is counted in engine frames, so the limit does not depend on how fast the test
        // machine runs.
        for (double t = 0; t <= seconds && !road.over(); t += engine.frameTime()) {
            pilot.Tick();
            for (auto& e : pilot.TakeEvents()) events.push_back(std::move(e));
            engine.Step();
            // Follow comes after the step, so it judges the scene as that frame left it; eachFrame
            // then sees the result of both, also in the frame that ends the road.
            road.Follow();
            if (eachFrame) eachFrame();
        }
        return road.over();
    }
    // Matches any part of an event, so "zooms in" is found whatever else the event says.
    bool Did(const std::string& what) const {
        for (const auto& e : events)
            if (e.find(what) != std::string::npos) return true;
        return false;
    }

    // Declared before the pilot and the road, which are built from it; members are destroyed in
    // reverse order, so both are gone before the engine.
    Engine engine;
    Autopilot pilot{engine};
    LevelRoad road{engine};
    std::vector<std::string> events;
};

TEST_F(AutopilotRoadTest, WinsBothTutorialsFromTheFirstCardToTheCompletionScreenAndOn) {
    // From the menu's first play: the tutorial flag is set, no level number chosen.
    GameManager::istutorial = true;
    ASSERT_TRUE(engine.LoadSceneNow(TutorialScenes::kFirst));
    bool firstUnlocked = false;
    ASSERT_TRUE(Play(150,
                     [&] {
                         // Sampled during the second tutorial, before it is won: at the end the
                         // unlock is there anyway, and would not tell which tutorial raised it.
                         // The |= keeps a sighting from any frame.
                         if (engine.activeSceneName() == TutorialScenes::kSecond &&
                             !GameManager::isLevelComplete)
                             firstUnlocked |= SavedKeys::Has(SavedKeys::unlockLevels.name);
                     }))
        << "scene " << engine.activeSceneName();
    EXPECT_THAT(engine.sceneLoads(), ElementsAre("0_Tutorial", "0_Loading", "0_Tutorial 1",
                                                 "0_TutorialLevelComplete", "0_GunSelection"));
    EXPECT_FALSE(firstUnlocked) << "the first tutorial raises no unlock";
    EXPECT_EQ(SavedKeys::Get(SavedKeys::playedTutorial), 1);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::unlockLevels), 2) << "level 2 opens";
    EXPECT_NE(SavedKeys::Get(SavedKeys::rewardClaimed), 1) << "the claim still waits";
    EXPECT_GE(GameManager::enemiesKilled, 3);

    // Through every card, prompt, help and pop-up by its buttons.
    for (const char* pressed :
         {"presses /Canvas/IntroCard/Continue", "presses /Canvas/IntroCard2/Continue2",
          "presses /Canvas/TutorialCompletePopup1/NextTutorial", "zooms in",
          "presses /Canvas/BulletsHelp/Next", "presses /Canvas/HealthHelp/GotIt",
          "presses /Canvas/TutorialCompletePopup2/ToMissions",
          "presses /Canvas/TutorialPage/NextBtn"})
        EXPECT_TRUE(Did(pressed)) << pressed;
    // One log line containing "refused" anywhere in the play fails this.
    EXPECT_THAT(engine.log().Lines(), Not(Contains(HasSubstr("refused"))));
}

TEST_F(AutopilotRoadTest, ReadsTheLevelCompleteScreenAndPressesOn) {
    LevelSelection::selectedLevel = 2;
    ASSERT_TRUE(engine.LoadSceneNow("0_InGame"));
    double completeAt = -1, leftAt = -1;
    ASSERT_TRUE(Play(120, [&] {
        // The negative start value means "not seen yet", so only the first frame on the screen is
        // recorded.
        if (completeAt < 0 && engine.activeSceneName() == "0_LevelCompleted")
            completeAt = engine.unscaledTime();
    }));
    // Play returns in the frame the road ends, so this is the moment the pilot left the screen.
    leftAt = engine.unscaledTime();
    EXPECT_THAT(engine.sceneLoads(), ElementsAre("0_InGame", "0_LevelCompleted", "0_Loading"));
    EXPECT_TRUE(Did("presses /Canvas/LCPage/NextBtn"));
    EXPECT_GE(leftAt - completeAt, Autopilot::kReadTime) << "the stars had time to drop in";
    EXPECT_EQ(SavedKeys::Get(SavedKeys::LevelStars(2)), 2);
    EXPECT_GT(SavedKeys::Get(SavedKeys::totalMoney), 0);
}

TEST_F(AutopilotRoadTest, ALostLevelLeavesThroughTheFailedScreenAndItsHint) {
    LevelSelection::selectedLevel = 3;
    LevelFailed::failCount = 1;  // the second failure of the run, gun 1 not owned: the hint shows
    ASSERT_TRUE(engine.LoadSceneNow("0_InGame"));
    // With no shots fired the level cannot be won, so the play has to go through the failed
    // screen.
    pilot.SetHoldFire(true);
    ASSERT_TRUE(Play(200));
    EXPECT_THAT(engine.sceneLoads(), ElementsAre("0_InGame", "0_LevelFailed", "0_GunSelection"));
    EXPECT_TRUE(Did("presses /Canvas/LFPage/Content/NextBtn"));
    EXPECT_TRUE(Did("presses /Canvas/LFPage/UpgradeHelp/UpgradeBtn"));
}

TEST_F(AutopilotRoadTest, TheLoadingScreenOnItsWayToAnotherSceneEndsThePlay) {
    LevelSelection::selectedLevel = 2;
    ASSERT_TRUE(engine.LoadSceneNow("0_InGame"));
    engine.Step();
    road.Follow();
    // Set before the loading scene opens, so the destination is already known when Follow next
    // looks.
    Loading::nextlevel = "0_MenuScene";
    engine.LoadScene("0_Loading");
    engine.Step();
    road.Follow();
    EXPECT_TRUE(road.over());
    // Further frames and one more Follow after the end: a road that still acted would show up as a
    // change of scene.
    engine.Step(3);
    road.Follow();
    EXPECT_EQ(engine.activeSceneName(), "0_Loading") << "the road opens nothing then";
}

}  // namespace
}  // namespace vx
