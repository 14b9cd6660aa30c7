/*
 * Exercises the offline game services through their callbacks, which the fixture gathers in
 * results. Sign-in and reports are answered on the step after the request, and a report succeeds
 * only once sign-in has been answered with success, so a step is needed between Authenticate and
 * the first report. ScriptSignIn or a setting decides whether sign-in succeeds; without either it
 * fails.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/services/OfflineGameServices.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"

namespace vx {
namespace {

class OfflineGameServicesTest : public ::testing::Test {
  protected:
    Engine engine;
    OfflineGameServices& games = Services::Of(engine).Install<OfflineGameServices>();
    std::vector<bool> results;
    GameServices::Done Note() {
        // The callback captures the fixture, so results is filled in the order in which the
        // answers arrive.
        return [this](bool ok) { results.push_back(ok); };
    }
};

TEST_F(OfflineGameServicesTest, SignInFailsByDefaultOnTheNextFrame) {
    games.Authenticate(false, Note());
    EXPECT_TRUE(results.empty());
    engine.Step();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(games.IsAuthenticated());
}

TEST_F(OfflineGameServicesTest, ScriptedSignInSucceedsAndReportsAreKept) {
    games.ScriptSignIn(true);
    games.Authenticate(true, Note());
    // The signed-in state changes together with the answer, not with the request, so it is still
    // false before the step.
    EXPECT_FALSE(games.IsAuthenticated());
    engine.Step();
    EXPECT_TRUE(games.IsAuthenticated());
    games.ReportScore(1000, "CgkI_leaderboard", Note());
    games.ReportProgress("CgkI_ach1", 50, Note());
    games.ReportProgress("CgkI_ach2", 100, Note());
    engine.Step();
    // Four answers in all: the sign-in from the first step and the three reports from the second.
    EXPECT_EQ(results, (std::vector<bool>{true, true, true, true}));
    ASSERT_EQ(games.scores().size(), 1u);
    EXPECT_EQ(games.scores()[0].score, 1000);
    EXPECT_EQ(games.scores()[0].leaderboardId, "CgkI_leaderboard");
    // A report of 50 succeeds without unlocking the achievement; 100 unlocks it.
    EXPECT_FALSE(games.IsUnlocked("CgkI_ach1"));
    EXPECT_TRUE(games.IsUnlocked("CgkI_ach2"));
}

TEST_F(OfflineGameServicesTest, ReportsWhileSignedOutFailAndAreNotKept) {
    // Without a sign-in both callbacks still run on the next frame, with false, and neither report
    // is stored.
    games.ReportScore(10, "board", Note());
    games.ReportProgress("ach", 100, Note());
    engine.Step();
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_TRUE(games.scores().empty());
    EXPECT_TRUE(games.progress().empty());
}

TEST_F(OfflineGameServicesTest, EveryRequestIsRecorded) {
    games.Activate();
    games.SetDefaultLeaderboard("board");
    games.ShowLeaderboard();
    games.ShowAchievements();
    // A null callback is accepted: the step that follows must cope with having nobody to tell.
    // Passing true is what makes the entry read "silently".
    games.Authenticate(true, nullptr);
    engine.Step();
    std::vector<std::string> details;
    for (const auto& r : engine.system<ServiceLog>()->All()) {
        EXPECT_EQ(r.kind, "gameServices");
        details.push_back(r.detail);
    }
    EXPECT_EQ(details,
              (std::vector<std::string>{"activate", "default leaderboard board", "show leaderboard",
                                        "show achievements", "sign in silently"}));
    EXPECT_TRUE(games.activated());
    EXPECT_EQ(games.defaultLeaderboard(), "board");
}

TEST(OfflineGameServicesSettingsTest, SignInOutcomeComesFromTheSettings) {
    EngineConfig config;
    config.settingsOverrides = {{"gameServicesSignIn", true}};
    Engine engine(config);
    GameServices& games = Services::Of(engine).gameServices();
    bool signedIn = false;
    games.Authenticate(false, [&](bool ok) { signedIn = ok; });
    engine.Step();
    EXPECT_TRUE(signedIn);
    EXPECT_TRUE(games.IsAuthenticated());
}

}  // namespace
}  // namespace vx
