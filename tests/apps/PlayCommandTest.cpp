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
        at += l.size();
    }
    return at;
}

TEST(PlayCommandTest, NarratesLevelTwoUntilTheTimeLimitAndExitsZero) {
    const PlayRun r = Play({"--level", "2", "--time-limit", "30"});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(
        InOrder(r.out, {"play level 2, seed ",
                        ", time limit 30 s\n",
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
                        "[  30.00] end: the time limit of 30 s has run out\n",
                        "] final GameManager.enemiesKilled = 0\n",
                        "] final GameManager.headShot = 0\n",
                        "] final GameManager.levelReward = 0\n",
                        "] final Timer.Minutes = 0\n",
                        "] final Timer.Seconds = 30\n"}),
        std::string::npos)
        << r.out;
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("] kill ")));
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("stored "))) << "a fresh store, nothing written";
}

TEST(PlayCommandTest, TwoRunsPrintTheSameLines) {
    const PlayRun a = Play({"--level", "3", "--time-limit", "20", "--seed", "7"});
    const PlayRun b = Play({"--level", "3", "--time-limit", "20", "--seed", "7"});
    ASSERT_EQ(a.rc, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_THAT(a.out, HasSubstr("play level 3, seed 7, time limit 20 s\n"));
    EXPECT_THAT(a.out, HasSubstr("] area 1 reached (target 2)\n"));
}

TEST(PlayCommandTest, WithoutALevelPlaysLevelTwo) {
    const PlayRun r = Play({"--time-limit", "1"});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("play level 2,"));
    EXPECT_THAT(r.out, HasSubstr("] end: the time limit of 1 s has run out\n"));
}

TEST(PlayCommandTest, ALevelWithoutARootStillRunsAndSaysSo) {
    const PlayRun r = Play({"--level", "20", "--time-limit", "12"});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("] level 20: no level root in this scene;"));
    EXPECT_THAT(r.out, HasSubstr("] intro title \"Indian Ocean:\"\n"));
    EXPECT_THAT(r.out, HasSubstr("] hud shown\n"));
}

TEST(PlayCommandTest, BadOptionsAreUsageErrors) {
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
        {{"--fast"}, "unknown option '--fast'"},
    };
    for (const auto& c : cases) {
        const PlayRun r = Play(c.args);
        EXPECT_EQ(r.rc, 2) << c.message;
        EXPECT_THAT(r.err, HasSubstr(c.message));
        EXPECT_EQ(r.out, "") << "nothing runs";
    }
}

}  // namespace
}  // namespace vx
