/*
 * Runs the play command in process and checks the transcript it prints, from a single level to the
 * walk from the start scene and the run of all levels. Play captures the return code and both
 * streams; InOrder then looks for chosen fragments in sequence, so a test names just the lines it
 * cares about and allows gaps between them. A fragment that begins with the bracket closing a time
 * stamp is tied to the start of a message, whatever its time. Running out of time still returns 0,
 * while bad options return 2.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "apps/vantorix/Commands.h"

namespace vx {
namespace {

using ::testing::HasSubstr;

struct PlayRun {
    int rc = 0;
    std::string out, err;
};

// Asserts nothing about the code, since the tests of bad options need a nonzero one back.
PlayRun Play(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    PlayRun r;
    r.rc = PlayCommand(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Where each of `lines` starts in `text`, in order; npos once one is missing or out of order.
size_t InOrder(const std::string& text, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const auto& l : lines) {
        at = text.find(l, at);
        if (at == std::string::npos) return at;
        // Stepping past the match makes a fragment listed twice need two occurrences: in "ab ab",
        // {"ab", "ab"} matches at 0 and 3, and the function returns 5, the position after the last
        // match.
        at += l.size();
    }
    return at;
}

TEST(PlayCommandTest, PlaysLevelTwoToVictoryAndExitsZero) {
    const PlayRun r = Play({"--level", "2", "--time-limit", "90"});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The header is given in two pieces to leave the default seed open. The numbers hang together:
    // targets 3 and 4 make 7 kills, the reward of 3500 is 500 a kill, and winning level 2 stores 3
    // in unlockLevels.
    EXPECT_NE(
        InOrder(r.out, {"play level 2, seed ",
                        ", time limit 90 s\n",
                        "[   0.00] scene 0_InGame\n",
                        "] level 2: 2 combat areas, kill targets 3, 4; hurt per enemy hit 1\n",
                        "] intro title \"Mission Objective:\"\n",
                        "] intro objective \"Kill the Zombies around the city.\"\n",
                        "] intro continue button shown\n",
                        "] player presses /Canvas/IntroCard/Continue\n",
                        "] intro card closed\n",
                        "] second card \"",
                        "] helicopter sets off\n",
                        "] player presses /Canvas/IntroCard2/Continue2\n",
                        "] hud shown\n",
                        "] area 1 reached (target 3)\n",
                        "] player zooms in (/Canvas/HUD/ZoomButton)\n",
                        "] player fires at Zombie",
                        "] shot 1 from gun 0 (29/30)\n",
                        "] kill 1 (area 1: 1/3)\n",
                        "] player ceases fire\n",
                        "] target met in area 1 (3/3)\n",
                        "] area 2 reached (target 4)\n",
                        "] target met in area 2 (4/4), the last area\n",
                        "] victory: level complete (health ",
                        "] victory banner shown\n",
                        "] scene 0_LevelCompleted\n",
                        "] end: the level has ended (scene 0_LevelCompleted)\n",
                        "] final GameManager.enemiesKilled = 7\n",
                        "] final GameManager.headShot = 0\n",
                        "] final GameManager.levelReward = 3500\n",
                        "] stored unlockLevels = 3\n"}),
        std::string::npos)
        << r.out;
    // Area 1's shotgun zombie fires the moment its group is shown and hurts 5 a shot.
    EXPECT_NE(InOrder(r.out, {"] area 1 reached (target 3)\n",
                              "] enemy fire from /Level02Enemies(Clone)/Area1/Zombie1_3 (1)\n",
                              "] health 95 (hurt 5)\n", "] victory: level complete (health "}),
              std::string::npos)
        << r.out;
    // Level 2 offers no launcher, and one shot a zombie leaves the magazine far from empty.
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("launcher")));
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("reloads")));
}

TEST(PlayCommandTest, StopsAtTheTimeLimitBeforeTheFight) {
    // Running out of time is an ordinary end: the code is 0 and the final values are still
    // printed, zeros included.
    const PlayRun r = Play({"--level", "2", "--time-limit", "10"});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(InOrder(r.out, {"] player presses /Canvas/IntroCard/Continue\n",
                              "[  10.00] end: the time limit of 10 s has run out\n",
                              "] final GameManager.enemiesKilled = 0\n",
                              "] final GameManager.levelReward = 0\n",
                              "] final Timer.Minutes = 0\n", "] final Timer.Seconds = 10\n"}),
              std::string::npos)
        << r.out;
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("] shot ")));
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("stored "))) << "a fresh store, nothing written";
}

TEST(PlayCommandTest, TwoRunsPrintTheSameLines) {
    const PlayRun a = Play({"--level", "3", "--time-limit", "60", "--seed", "7"});
    // The second run shares the process, and so the game's static fields, with the first. Anything
    // left over in them that affects play, or any chance drawn outside the seed, would show as a
    // difference, because the whole outputs are compared, time stamps and summary included.
    const PlayRun b = Play({"--level", "3", "--time-limit", "60", "--seed", "7"});
    ASSERT_EQ(a.rc, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    // Level 3 hands the player the launcher: its switch, its rounds, and the rifle coming back.
    EXPECT_NE(
        InOrder(a.out,
                {"play level 3, seed 7, time limit 60 s\n", "] area 1 reached (target 2)\n",
                 "] player takes the launcher (/Canvas/HUD/GunChangeButton)\n",
                 "] launcher taken (3 rounds)\n", "] grenade 1, 2 left\n", "] grenade 2, 1 left\n",
                 "] grenade 3, 0 left\n", "] launcher used up\n", "] gun 0 back in hand\n",
                 "] shot 1 from gun 0 (29/30)\n", "] target met in area 3 (3/3), the last area\n",
                 "] scene 0_LevelCompleted\n", "] stored onTimeLauncer = 1\n"}),
        std::string::npos)
        << a.out;
}

TEST(PlayCommandTest, TheWalkReachesTheMenuOfflineAfterTheWaitTellingEachServiceRequest) {
    // Without --level this is a walk, whose end line goes on to say how many levels were ended, so
    // that fragment stops before the newline. The bare "[   9." bounds the time: the menu scene
    // has to come after the first line stamped 9 point something. The log at the end lists
    // requests with two spaces in place of a time stamp.
    const PlayRun r = Play({"--services", "--time-limit", "10"});
    ASSERT_EQ(r.rc, 0) << r.err;
    // A first start: the welcome gift is claimed and the menu follows the 8-second wait.
    EXPECT_NE(InOrder(r.out, {"play from the start scene 0_Splash through 2 levels, seed 1, ",
                              "[   0.00] scene 0_Splash\n", "] service notification: cancel all\n",
                              "] service ad: initialize\n", "] service app: fullScreen on\n",
                              "[   1.00] player presses "
                              "/WelcomeGiftCanvas/WelcomeGiftPage/PopUp/ClaimBtn\n",
                              "] service ad: consent true\n", "[   9.", "] scene 0_MenuScene\n",
                              "] end: the time limit of 10 s has run out", "service log:\n",
                              "  ad: initialize\n"}),
              std::string::npos)
        << r.out;
    // Offline: nothing is downloaded.
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("service web:")));
}

TEST(PlayCommandTest, ALevelRunPrintsItsServiceLogWhenAsked) {
    const PlayRun r = Play({"--level", "2", "--time-limit", "1", "--services"});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("play level 2,"));
    EXPECT_NE(InOrder(r.out, {"] end: the time limit of 1 s has run out\n", "service log:\n"}),
              std::string::npos)
        << r.out;
}

TEST(PlayCommandTest, NarratesTheLevelCompleteScreenAndLeavesItByItsNextButton) {
    const PlayRun r = Play({"--level", "2", "--time-limit", "90"});
    ASSERT_EQ(r.rc, 0) << r.err;
    // The run does not stop at the result scene. It goes on until the next button leads to
    // 0_Loading, yet the end line still names 0_LevelCompleted, the scene that decided the level.
    // The reward shown is 4500, which is 1000 more than the final levelReward of 3500 for the same
    // arguments, and the larger sum is what ends up in totalMoney and totalScore. The fragments on
    // either side of the time leave its value open.
    EXPECT_NE(
        InOrder(r.out, {"] scene 0_LevelCompleted\n",
                        "] level complete screen: kills \"7\", head shots \"0\", time \"",
                        "\", reward \"4500\"\n", "] level complete screen: 2 stars, bronze medal\n",
                        "] coins \"4500\"\n", "] star 1 shown\n", "] star 2 shown\n",
                        "] player presses /Canvas/LCPage/NextBtn\n", "] scene 0_Loading\n",
                        "] end: the level has ended (scene 0_LevelCompleted)\n",
                        "] stored totalMoney = 4500\n", "] stored totalScore = 4500\n",
                        "] stored level2stars = 2\n"}),
        std::string::npos)
        << r.out;
    // InOrder can only prove that a line is there, so the missing third star needs its own check.
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("star 3 shown")));
}

TEST(PlayCommandTest, LevelOnePlaysBothTutorialsToTheirCompletionScreen) {
    const PlayRun r = Play({"--level", "1"});
    ASSERT_EQ(r.rc, 0) << r.err;
    // Both tutorials meet a target of 3/3, and that line must be found twice because each search
    // starts after the previous match. The empty intro title belongs to the second tutorial. The
    // end line names the result scene although the next button has already led on to
    // 0_GunSelection.
    EXPECT_NE(InOrder(r.out, {"play level 1, seed ",
                              "] scene 0_Tutorial\n",
                              "] level 1: tutorial, 1 combat areas, kill targets 3;",
                              "] intro title \"Welcome Soldier:\"\n",
                              "] player presses /Canvas/IntroCard/Continue\n",
                              "] second card \"",
                              "] player presses /Canvas/IntroCard2/Continue2\n",
                              "] target met in area 1 (3/3), the last area\n",
                              "] player presses /Canvas/TutorialCompletePopup1/NextTutorial\n",
                              "] scene 0_Loading\n",
                              "] scene 0_Tutorial 1\n",
                              "] intro title \"\"\n",
                              "] player zooms in",
                              "] target met in area 1 (3/3), the last area\n",
                              "] player presses /Canvas/BulletsHelp/Next\n",
                              "] player presses /Canvas/HealthHelp/GotIt\n",
                              "] victory banner shown\n",
                              "] player presses /Canvas/TutorialCompletePopup2/ToMissions\n",
                              "] scene 0_TutorialLevelComplete\n",
                              "] tutorial complete screen: 3 stars, \"",
                              "] star 3 shown\n",
                              "] player presses /Canvas/TutorialPage/NextBtn\n",
                              "] scene 0_GunSelection\n",
                              "] end: the level has ended (scene 0_TutorialLevelComplete)\n",
                              "] stored unlockLevels = 2\n",
                              "] stored playedTutorial = 1\n"}),
              std::string::npos)
        << r.out;
}

// Without a level the game is walked from the start scene: the welcome gift, the menu, the
// tutorial on the first play, the gun and level selections, and the first two levels of the level
// scene.
TEST(PlayCommandTest, WithoutALevelWalksFromTheStartSceneThroughTwoLevels) {
    // With no arguments the command falls back to two levels, seed 1 and 900 seconds. The tutorial
    // takes the place of level 1, so the two counted levels are 2 and 3, and winning level 3
    // stores 4 in unlockLevels.
    const PlayRun r = Play({});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(
        InOrder(r.out, {"play from the start scene 0_Splash through 2 levels, seed 1, time limit "
                        "900 s\n",
                        "[   0.00] scene 0_Splash\n",
                        "] player presses /WelcomeGiftCanvas/WelcomeGiftPage/PopUp/ClaimBtn\n",
                        "] scene 0_MenuScene\n",
                        "] player types \"Pilot\" into /Canvas/NamePage/NameField\n",
                        "] player presses /Canvas/NamePage/ContinueBtn\n",
                        "] player presses /Canvas/MenuPage/MenuSet/PlayBtn\n",
                        "] scene 0_Loading\n",
                        "] scene 0_Tutorial\n",
                        "] scene 0_Loading\n",
                        "] scene 0_Tutorial 1\n",
                        "] scene 0_TutorialLevelComplete\n",
                        "] scene 0_GunSelection\n",
                        "] scene 0_LevelSelection\n",
                        "] player presses /Canvas/LevelSelectionSet/Content/Level2\n",
                        "] scene 0_Loading\n",
                        "] scene 0_InGame\n",
                        "] level 2: ",
                        "] victory: level complete",
                        "] scene 0_LevelCompleted\n",
                        "] walk: level 2 has ended (1 of 2)\n",
                        "] scene 0_GunSelection\n",
                        "] scene 0_LevelSelection\n",
                        "] player presses /Canvas/LevelSelectionSet/Content/Level3\n",
                        "] scene 0_Loading\n",
                        "] scene 0_InGame\n",
                        "] level 3: ",
                        "] victory: level complete",
                        "] scene 0_LevelCompleted\n",
                        "] walk: level 3 has ended (2 of 2)\n",
                        "] end: 2 levels have ended\n",
                        "] stored unlockLevels = 4\n",
                        "] stored playedTutorial = 1\n",
                        "] stored playername = \"Pilot\"\n"}),
        std::string::npos)
        << r.out;
    // Every scene change of the walk, in order, and nothing in between.
    std::string scenes;
    // The marker "] scene " is 8 characters long, so the name starts at at + 8 and runs to the
    // newline. For "] scene 0_Splash\n" at 0 the newline is at 16, and 16 - 0 - 8 = 8 characters
    // are kept. Each name gets ", " after it, which is why the expected string ends in one.
    for (size_t at = r.out.find("] scene "); at != std::string::npos;
         at = r.out.find("] scene ", at + 1))
        scenes += r.out.substr(at + 8, r.out.find('\n', at) - at - 8) + ", ";
    // An exact comparison catches an extra scene that InOrder would pass over. The walk ends on
    // the last completion screen: the first 0_LevelCompleted is followed by the gun selection, the
    // second by nothing.
    EXPECT_EQ(scenes,
              "0_Splash, 0_MenuScene, 0_Loading, 0_Tutorial, 0_Loading, 0_Tutorial 1, "
              "0_TutorialLevelComplete, 0_GunSelection, 0_LevelSelection, 0_Loading, 0_InGame, "
              "0_LevelCompleted, 0_GunSelection, 0_LevelSelection, 0_Loading, 0_InGame, "
              "0_LevelCompleted, ");
}

TEST(PlayCommandTest, AWalkOfOneLevelEndsAfterIt) {
    // Level 2 is the first counted level, so a bound of 1 ends the walk there, before the Level3
    // button comes into play. The header and the end line also switch to the singular "level".
    const PlayRun r = Play({"--levels", "1", "--seed", "4"});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("play from the start scene 0_Splash through 1 level, seed 4,"));
    EXPECT_THAT(r.out, HasSubstr("] walk: level 2 has ended (1 of 1)\n"));
    EXPECT_THAT(r.out, HasSubstr("] end: 1 level has ended\n"));
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("Level3")));
}

TEST(PlayCommandTest, AWalkStopsAtItsTimeLimit) {
    const PlayRun r = Play({"--time-limit", "5"});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("] end: the time limit of 5 s has run out after 0 of 2 levels\n"));
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("scene 0_MenuScene"))) << "the menu opens at 8 s";
}

TEST(PlayCommandTest, TwoWalksPrintTheSameLines) {
    // Beyond the single-level comparison, this one takes in the menus, the typed name and the
    // stored preferences. The second walk has to begin from the same stored state as the first, or
    // the lines of a first start would not repeat.
    const PlayRun a = Play({"--levels", "1", "--seed", "9"});
    const PlayRun b = Play({"--levels", "1", "--seed", "9"});
    ASSERT_EQ(a.rc, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
}

// Every level of the level scene has its root now; level 1, which has none there, is played in
// the tutorial scene instead (the narration of a missing root is the narrator's test).
TEST(PlayCommandTest, LevelOneStartsInTheTutorialSceneNotTheRootlessLevelScene) {
    const PlayRun r = Play({"--level", "1", "--time-limit", "12"});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(InOrder(r.out, {"play level 1, seed 1, time limit 12 s\n", "] scene 0_Tutorial\n",
                              "] level 1: tutorial, 1 combat areas, kill targets 3;",
                              "] intro title \"Welcome Soldier:\"\n",
                              "] end: the time limit of 12 s has run out\n"}),
              std::string::npos)
        << r.out;
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("no level root")));
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("scene 0_InGame")));
}

// A train level narrated through: the train's stations one after the other, the jeep, victory.
TEST(PlayCommandTest, NarratesTheTrainLevelStationByStation) {
    const PlayRun r = Play({"--level", "19", "--seed", "2"});
    ASSERT_EQ(r.rc, 0) << r.err;
    // Areas and stations are counted apart: all three areas are reached before station 1 meets its
    // 3/3, and stations 2 to 5 begin while area 3, with its target of 23, is still open. The
    // fragments stop at "begins", which leaves the kill counts there open.
    EXPECT_NE(InOrder(r.out, {"play level 19, seed 2, time limit 300 s\n",
                              "] level 19: 3 combat areas, kill targets 7, 5, 23; hurt per enemy "
                              "hit 3\n",
                              "] intro title \"Subway Mode:\"\n", "] area 1 reached (target 7)\n",
                              "] area 2 reached (target 5)\n", "] area 3 reached (target 23)\n",
                              "] station 1: 3/3, the helicopter moves to station 2\n",
                              "] station 2 begins", "] Jeep appears\n", "] station 3 begins",
                              "] station 4 begins", "] station 5 begins",
                              "] target met in area 3 (23/23), the last area\n",
                              "] victory: level complete (health ", "] scene 0_LevelCompleted\n",
                              "] stored unlockLevels = 20\n"}),
              std::string::npos)
        << r.out;
}

// The whole ladder on one store: each level opens the next, and the last returns to the menu.
TEST(PlayCommandTest, AllPlaysEveryLevelInTurnAndTabulatesThem) {
    const PlayRun r = Play({"--all", "--seed", "1"});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The expected transcript is built in two passes, since the command reports each level as it
    // ends and prints a table afterwards. Level 1 is skipped in both, so the levels played are 2
    // to 20, which makes 19.
    std::vector<std::string> lines = {"play levels 2 to 20, seed 1, time limit 300 s a level\n",
                                      "level 1: no root in the level scene (it is played in the "
                                      "tutorial scene), skipped\n"};
    for (int n = 2; n <= 20; ++n) lines.push_back("level " + std::to_string(n) + ": won in ");
    lines.push_back("level  result     time (s)  kills  head shots  health\n");
    lines.push_back("    1  skipped           -      -           -       -\n");
    // The row's padding is left out, so the fragment for 2 would also fit inside the row for 12.
    // The search moves forward from the level 1 row, so row 2 is met first.
    for (int n = 2; n <= 20; ++n) lines.push_back(std::to_string(n) + "  won ");
    // Winning level 20 still adds one, so unlockLevels ends at 21, a number past the last level.
    lines.push_back("19 of 19 levels played were won; unlockLevels = 21\n");
    EXPECT_NE(InOrder(r.out, lines), std::string::npos) << r.out;
    // This line is exact where the loops above leave the figures open, so a change to level 2's
    // timing, kills or damage shows here.
    EXPECT_THAT(r.out, HasSubstr("level 2: won in 21.63 s, 7 kills, 0 head shots, health 94\n"))
        << "level 2 plays as it does alone, the ladder's first";
}

// A level that is not won leaves the next one locked, and the ladder ends there.
TEST(PlayCommandTest, AllStopsAtTheFirstLevelNotWon) {
    // Level 2 takes 21.63 seconds to win in the test above, so a limit of 20 stops it at 3 of its
    // 7 kills. Levels 3 to 20 are then locked and do not count as played, hence "0 of 1", and
    // unlockLevels reads 0 because no win has stored it.
    const PlayRun r = Play({"--all", "--time-limit", "20"});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(InOrder(r.out, {"time limit 20 s a level\n",
                              "level 2: timed out after 20.00 s, 3 kills, 0 head shots, health ",
                              "level 3: locked, not played\n", "level 20: locked, not played\n",
                              "    2  timed out     20.00      3",
                              "    3  locked            -      -           -       -\n",
                              "0 of 1 levels played were won; unlockLevels = 0\n"}),
              std::string::npos)
        << r.out;
}

TEST(PlayCommandTest, BadOptionsAreUsageErrors) {
    // Each row pairs arguments with a part of the expected message. "2x" must fail as a whole and
    // not be read as 2. "nan" is a case of its own because ordering comparisons with it are false,
    // so a test for values too small or too large would let it through. --levels stops at 19
    // because a walk counts levels 2 to 20. Two rows join options that are valid alone but refused
    // together.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--level", "0"}, "--level takes a level number from 1 to 20, got '0'"},
        {{"--level", "21"}, "--level takes a level number from 1 to 20, got '21'"},
        {{"--level", "2x"}, "--level takes a level number from 1 to 20, got '2x'"},
        {{"--level"}, "--level needs a value"},
        {{"--seed", "-1"}, "--seed takes a whole number"},
        {{"--time-limit", "0"}, "--time-limit takes seconds of game time"},
        {{"--time-limit", "nan"}, "--time-limit takes seconds of game time"},
        {{"--time-limit", "1e9"}, "--time-limit takes seconds of game time"},
        {{"--prefs", ""}, "--prefs needs a path"},
        {{"--levels", "0"}, "--levels takes how many levels to play, 1 to 19, got '0'"},
        {{"--levels", "20"}, "--levels takes how many levels to play, 1 to 19, got '20'"},
        {{"--level", "3", "--levels", "2"}, "--levels bounds a walk from the start scene"},
        {{"--fast"}, "unknown option '--fast'"},
        {{"--all", "--level", "3"}, "--all plays every level; it takes no --level"},
    };
    for (const auto& c : cases) {
        const PlayRun r = Play(c.args);
        EXPECT_EQ(r.rc, 2) << c.message;
        EXPECT_THAT(r.err, HasSubstr(c.message));
        // Even the header line must be absent, so options have to be rejected before a run begins.
        EXPECT_EQ(r.out, "") << "nothing runs";
    }
}

}  // namespace
}  // namespace vx
