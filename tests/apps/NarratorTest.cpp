#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

#include "apps/vantorix/Narrator.h"
#include "game/menus/SavedKeys.h"
#include "game/play/HUD.h"
#include "tests/game/play/InGameFixture.h"

namespace vx {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;

// Polls a narrator over the real level scene while the test plays it.
class NarratorTest : public testing::InGameFixture {
  protected:
    void LoadNarrated(int n) {
        narrator = std::make_unique<Narrator>(engine, out);
        Load(n);
        narrator->Poll();
    }
    // Steps with the narrator polling each frame, as the play command does.
    bool Run(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t <= seconds; t += engine.frameTime()) {
            if (done()) return true;
            engine.Step();
            narrator->Poll();
        }
        return done();
    }
    void Press(GameObject* button) {
        ASSERT_TRUE(Run([&] { return button->activeInHierarchy(); }, 15));
        ASSERT_TRUE(engine.system<UISystem>()->Click(button));
    }
    // The lines without their time stamps.
    std::vector<std::string> Events() const {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);) lines.push_back(l.substr(l.find("] ") + 2));
        return lines;
    }

    std::ostringstream out;
    std::unique_ptr<Narrator> narrator;
};

TEST_F(NarratorTest, NarratesTheIntroFlightKillsAndVictory) {
    LoadNarrated(2);
    Press(gm->ContinueGameBtn.get());
    Press(SecondCardContinue());
    ASSERT_TRUE(Run([&] { return gm->currentArea == 1; }, 15));
    for (int i = 0; i < 3; ++i) Kill();
    narrator->Poll();
    ASSERT_TRUE(Run([&] { return gm->currentArea == 2; }, 15));
    // Several kills between polls, then two at once that overshoot the target: every kill
    // gets its own line.
    for (int i = 0; i < 3; ++i) Kill();
    narrator->Poll();
    GameManager::EnemyCount += 2;
    GameManager::enemiesKilled += 2;
    GameManager::levelReward += 1000;
    gm->CheckTargets();
    ASSERT_TRUE(Run([&] { return narrator->levelEnded(); }, 8));

    EXPECT_EQ(narrator->endScene(), "0_LevelCompleted");
    EXPECT_THAT(
        Events(),
        ElementsAre(
            "scene 0_InGame", "level 2: 2 combat areas, kill targets 3, 4; hurt per enemy hit 1",
            "intro title \"Mission Objective:\"",
            "intro objective \"Kill the Zombies around the city.\"", "health 100",
            "intro continue button shown", "intro card closed",
            "second card \"Drag on the left of the screen to aim and hold the fire button to "
            "shoot.\"",
            "helicopter sets off", "second card closed", "hud shown", "area 1 reached (target 3)",
            "kill 1 (area 1: 1/3)", "kill 2 (area 1: 2/3)", "kill 3 (area 1: 3/3)",
            "target met in area 1 (3/3)", "area 2 reached (target 4)", "kill 4 (area 2: 1/4)",
            "kill 5 (area 2: 2/4)", "kill 6 (area 2: 3/4)", "kill 7 (area 2: 4/4)",
            "kill 8 (area 2: 5/4)", "target met in area 2 (5/4), the last area", "hud hidden",
            "victory: level complete", "victory banner shown", "scene 0_LevelCompleted"));

    out.str("");
    narrator->Summary();
    EXPECT_THAT(
        Events(),
        IsSupersetOf({"final GameManager.enemiesKilled = 8", "final GameManager.headShot = 0",
                      "final GameManager.levelReward = 4000", "stored unlockLevels = 3"}));
}

TEST_F(NarratorTest, NarratesHealthAndTheDefeatSequence) {
    LoadNarrated(4);
    Press(gm->ContinueGameBtn.get());
    Press(Level4Continue());
    ASSERT_TRUE(Run([&] { return gm->currentArea == 1; }, 15));
    HUD* hud = gm->_hud->GetComponent<HUD>();
    hud->HurtPlayer(60);
    narrator->Poll();
    hud->HurtPlayer(39.5f);
    narrator->Poll();
    hud->HurtPlayer(GameManager::PlayerHurtValueForEnemies);
    ASSERT_TRUE(Run([&] { return narrator->levelEnded(); }, 10));

    EXPECT_EQ(narrator->endScene(), "0_LevelFailed");
    const auto events = Events();
    const std::vector<std::string> tail(events.end() - 8, events.end());
    EXPECT_THAT(tail, ElementsAre("health 40", "health 0.5", "health -2", "hud hidden",
                                  "defeat: game over", "continue offer: countdown running",
                                  "defeat: level failed", "scene 0_LevelFailed"));
}

TEST_F(NarratorTest, SaysSoWhenTheSceneHasNoRootForTheLevel) {
    LoadNarrated(10);
    EXPECT_THAT(out.str(), HasSubstr("] level 10: no level root in this scene; hurt per enemy hit "
                                     "3.5\n"));
    EXPECT_THAT(out.str(), HasSubstr("intro objective \"Kill the Zombies at port area to complete "
                                     "the mission.\""));
}

TEST(NarratorText, NumbersAndLinesArePlain) {
    const struct {
        double value;
        const char* text;
    } numbers[] = {{96, "96"}, {18.5, "18.5"}, {0.005, "0.005"},
                   {-2, "-2"}, {-0.0001, "0"}, {1e9, "1000000000"}};
    for (const auto& n : numbers) EXPECT_EQ(Narrator::Number(n.value), n.text) << n.value;
    EXPECT_EQ(Narrator::OneLine("Subway Mode:\nStop the train.\r\n"),
              "Subway Mode: / Stop the train. / ");
}

}  // namespace
}  // namespace vx
