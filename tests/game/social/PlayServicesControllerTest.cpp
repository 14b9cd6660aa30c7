/*
 * Runs the play services controller on a scripted offline service and checks the requests it
 * sends, the sign-in key it stores and the lines it logs. The fixture puts the ids into the
 * settings, Make adds a controller that reads them, and SignedIn scripts a success and steps until
 * the answer is in. Requests go to the service log in order, and the tests compare them through
 * Requests or, without the start-up ones, through Later. Settings and scripted answers have to be
 * in place before the call that uses them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/SavedKeys.h"
#include "game/social/PlayServicesController.h"
#include "platform/core/Core.h"
#include "platform/core/Settings.h"
#include "platform/services/OfflineGameServices.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"
#include "tests/CaseName.h"

namespace vx {
namespace {

const char* const kBoard = "CgkIvx_board";
// The blanks around the ids are uneven; the controller is expected to hold them trimmed.
const char* const kIds = "CgkIvx_a0, CgkIvx_a1,CgkIvx_a2 ,CgkIvx_a3,CgkIvx_a4";

// A controller built in code on the offline game services, with the deployment's ids set.
class PlayServicesControllerTest : public ::testing::Test {
  protected:
    // Runs after the engine and the service exist and before a test calls Make, so a test can
    // still replace either setting first.
    PlayServicesControllerTest() {
        engine.settings().Set("gameServicesLeaderboardId", kBoard);
        engine.settings().Set("gameServicesAchievementIds", kIds);
    }
    // The fields are filled between AddComponent and the first step, so the controller has them
    // when it starts. With the default delay of -1, no sign-in check has run by the time this
    // returns.
    PlayServicesController* Make(std::vector<int> levels = {}, float autoSignIn = -1) {
        GameObject* g = engine.CreateObject("PlayServices");
        auto* c = g->AddComponent<PlayServicesController>();
        c->UnlockAchievementsInLvls = std::move(levels);
        c->autoSignInDelay = autoSignIn;
        engine.Step();
        return c;
    }
    // Signs in with the outcome given and lets the answer arrive.
    void SignedIn(PlayServicesController* c) {
        // The outcome has to be scripted before the request. The helper leaves one "sign in" in
        // the log, which tests have to allow for when they count later requests.
        games.ScriptSignIn(true);
        c->SignIn();
        engine.Step(2);
        ASSERT_TRUE(games.IsAuthenticated());
    }
    std::vector<std::string> Requests() const {
        std::vector<std::string> out;
        for (const auto& r : engine.system<ServiceLog>()->All())
            if (r.kind == "gameServices") out.push_back(r.detail);
        return out;
    }
    // Requests but the start-up ones (activation and the default leaderboard).
    std::vector<std::string> Later() const {
        std::vector<std::string> out;
        // rfind with position 0 tests for a prefix, which drops the leaderboard line whatever id
        // follows it.
        for (const std::string& r : Requests())
            if (r != "activate" && r.rfind("default leaderboard", 0) != 0) out.push_back(r);
        return out;
    }
    int Lines(const std::string& part) { return engine.log().Count(part); }

    Engine engine;
    // Has to be declared after the engine, because members are initialised in declaration order
    // and this one uses it.
    OfflineGameServices& games = Services::Of(engine).Install<OfflineGameServices>();
};

TEST_F(PlayServicesControllerTest, StartsTheClientOnTheLeaderboardAndTakesTheFiveIds) {
    PlayServicesController* c = Make();
    EXPECT_EQ(PlayServicesController::instance.get(), c);
    EXPECT_FALSE(c->IsCheckedSignIn);
    EXPECT_TRUE(games.activated());
    EXPECT_EQ(games.defaultLeaderboard(), kBoard);
    // Activation has to come before the default leaderboard; the comparison covers the order as
    // well as the content.
    EXPECT_EQ(Requests(),
              (std::vector<std::string>{"activate", "default leaderboard CgkIvx_board"}));
    EXPECT_EQ(Lines("PlayServicesController: the local user is not signed in"), 1);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(c->AchievementIds[i], "CgkIvx_a" + std::to_string(i));
    // Five ids fill slots 0 to 4; slots 5 to 9 exist but stay empty.
    for (size_t i = 5; i < 10; ++i) EXPECT_EQ(c->AchievementIds[i], "") << i;
}

TEST_F(PlayServicesControllerTest, IdsBeyondFiveAreLeftOutAndSaySo) {
    // Replaces the fixture's ids before the controller starts. Of the seven, "e" lands in the last
    // used slot, 4, while "f" and "g" are dropped.
    engine.settings().Set("gameServicesAchievementIds", "a,b,c,d,e,f,g");
    PlayServicesController* c = Make();
    EXPECT_EQ(c->AchievementIds[4], "e");
    EXPECT_EQ(c->AchievementIds[5], "");
    EXPECT_EQ(Lines("7 achievement ids are set; the first 5 are used"), 1);
}

// One automatic check: the key before it, the scripted outcome, the single request expected and
// the key afterwards.
struct SignInCase {
    const char* name;
    const char* stored;  // "IsGoogleAuthenticate" before; nullptr: absent
    bool succeeds;
    const char* request;
    const char* storedAfter;  // nullptr: absent
};
void PrintTo(const SignInCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayServicesSignInTest : public PlayServicesControllerTest,
                               public ::testing::WithParamInterface<SignInCase> {};

TEST_P(PlayServicesSignInTest, TheAutomaticCheckSignsInSilentlyOnlyAfterAnEarlierSuccess) {
    const SignInCase& c = GetParam();
    if (c.stored) SavedKeys::Set(SavedKeys::IsGoogleAuthenticate, c.stored);
    games.ScriptSignIn(c.succeeds);
    PlayServicesController* ctl = Make();
    ctl->CheckAutoSignIn();
    // The second call comes before the first answer has arrived, so it must be stopped by the
    // check having been made and not by a successful sign-in. One request in total is expected,
    // even when the sign-in fails.
    ctl->CheckAutoSignIn();
    engine.Step(2);
    EXPECT_EQ(Later(), std::vector<std::string>{c.request});
    EXPECT_TRUE(ctl->IsCheckedSignIn);
    EXPECT_EQ(games.IsAuthenticated(), c.succeeds);
    if (c.storedAfter)
        EXPECT_EQ(SavedKeys::Get(SavedKeys::IsGoogleAuthenticate), c.storedAfter);
    else
        EXPECT_FALSE(SavedKeys::Has("IsGoogleAuthenticate"));
    EXPECT_EQ(Lines(c.succeeds ? "sign-in succeeded" : "sign-in failed"), 1);
}

// Only a stored "true" leads to the silent request; an absent key or "false" asks openly. A
// failure leaves the key as it was: absent stays absent, and "true" stays "true".
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayServicesSignInTest,
    ::testing::Values(SignInCase{"FirstSignInSucceeds", nullptr, true, "sign in", "true"},
                      SignInCase{"FirstSignInFails", nullptr, false, "sign in", nullptr},
                      SignInCase{"StoredFalseAsksAgain", "false", true, "sign in", "true"},
                      SignInCase{"SilentAfterASuccess", "true", true, "sign in silently", "true"},
                      SignInCase{"SilentFailureKeepsTheKey", "true", false, "sign in silently",
                                 "true"}),
    vx::test::PrintedName());

TEST_F(PlayServicesControllerTest, TheSceneSetDelayRunsTheCheckOnce) {
    Make({}, 0.5f);
    // At 60 steps a second, 0.5 seconds are 30 steps. Make has run one, so this reaches 26 and
    // nothing is sent yet; the next 10 reach 36 and pass the delay.
    engine.Step(25);
    EXPECT_TRUE(Later().empty());
    engine.Step(10);
    EXPECT_EQ(Later(), std::vector<std::string>{"sign in"});
    // Two more seconds, four times the delay, would show a check that repeats.
    engine.Step(120);
    EXPECT_EQ(Later().size(), 1u);
}

TEST_F(PlayServicesControllerTest, ASignedInPlayerIsNotAskedAgain) {
    PlayServicesController* c = Make();
    SignedIn(c);
    // Neither this call nor the automatic check may add a request; the one "sign in" expected
    // below comes from the helper.
    c->SignIn();
    c->CheckAutoSignIn();
    engine.Step(2);
    EXPECT_EQ(Later(), std::vector<std::string>{"sign in"});
}

TEST_F(PlayServicesControllerTest, TheFirstSuccessIsRememberedEvenWhenTheMenuHasGone) {
    games.ScriptSignIn(true);
    PlayServicesController* c = Make();
    c->SignIn();
    // The controller is destroyed while the answer is still on its way, so storing the key must
    // not depend on the controller being alive.
    engine.Destroy(c->gameObject());
    engine.Step(3);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::IsGoogleAuthenticate), "true");
}

struct ScreenCase {
    const char* name;
    bool signedIn;
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayServicesScreenTest : public PlayServicesControllerTest,
                               public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(PlayServicesScreenTest, ScreensOpenWhenSignedInAndOtherwiseOnlySignIn) {
    const ScreenCase& c = GetParam();
    PlayServicesController* ctl = Make();
    if (c.signedIn) SignedIn(ctl);
    // One if the helper has signed in, zero otherwise, so the index "before" points at the first
    // request made by the two calls below.
    const size_t before = Later().size();
    ctl->ShowLeaderBoards();
    ctl->ShowAchievements();
    const auto asked = Later();
    ASSERT_EQ(asked.size(), before + 2);
    if (c.signedIn) {
        EXPECT_EQ(asked[before], "show leaderboard");
        EXPECT_EQ(asked[before + 1], "show achievements");
    } else {
        // Signed out, both calls ask for a sign-in although no step lies between them: the pending
        // first request does not hold back the second.
        EXPECT_EQ(asked[before], "sign in");
        EXPECT_EQ(asked[before + 1], "sign in");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayServicesScreenTest,
                         ::testing::Values(ScreenCase{"SignedIn", true},
                                           ScreenCase{"SignedOut", false}),
                         vx::test::PrintedName());

TEST_F(PlayServicesControllerTest, ScoresGoToTheLeaderboardAndAreKept) {
    PlayServicesController* c = Make();
    SignedIn(c);
    c->SubmitScoreToLB(4321);
    engine.Step(2);
    // The request names the leaderboard from the settings, since the caller passes only the score.
    EXPECT_EQ(Later().back(), "score 4321 to CgkIvx_board");
    ASSERT_EQ(games.scores().size(), 1u);
    EXPECT_EQ(games.scores()[0].score, 4321);
    EXPECT_EQ(games.scores()[0].leaderboardId, kBoard);
    EXPECT_EQ(Lines("PlayServicesController: score 4321 reported"), 1);
}

// The position of the level in the list picks the id: with {3, 6, 9}, level 9 is at position 2 and
// unlocks CgkIvx_a2.
struct AchievementCase {
    const char* name;
    std::vector<int> levels;
    int level;
    const char* unlocked;  // nullptr: nothing reported
};
void PrintTo(const AchievementCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayServicesAchievementTest : public PlayServicesControllerTest,
                                    public ::testing::WithParamInterface<AchievementCase> {};

TEST_P(PlayServicesAchievementTest, TheLevelsPositionPicksTheAchievement) {
    const AchievementCase& c = GetParam();
    PlayServicesController* ctl = Make(c.levels);
    SignedIn(ctl);
    const size_t before = Later().size();
    ctl->Check_UnlockAchievement(c.level);
    engine.Step(2);
    const auto asked = Later();
    if (c.unlocked) {
        ASSERT_EQ(asked.size(), before + 1);
        // The unlock is sent as progress of 100, and the service then reports the achievement as
        // unlocked.
        EXPECT_EQ(asked.back(), "progress " + std::string(c.unlocked) + " 100");
        EXPECT_TRUE(games.IsUnlocked(c.unlocked));
    } else {
        EXPECT_EQ(asked.size(), before);
        EXPECT_TRUE(games.progress().empty());
    }
}

// A level listed twice counts at its first position. Position 5 is a slot without an id, while
// position 10 lies past slots 0 to 9 and must be caught before the slot is read.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayServicesAchievementTest,
    ::testing::Values(AchievementCase{"FirstPosition", {3, 6, 9}, 3, "CgkIvx_a0"},
                      AchievementCase{"ThirdPosition", {3, 6, 9}, 9, "CgkIvx_a2"},
                      AchievementCase{"ListedTwiceTakesTheFirst", {3, 6, 3, 6}, 6, "CgkIvx_a1"},
                      AchievementCase{"NotListed", {3, 6, 9}, 4, nullptr},
                      AchievementCase{"PositionFiveHasNoId", {1, 2, 3, 4, 5, 6}, 6, nullptr},
                      AchievementCase{"PositionTenIsBeyondTheIds",
                                      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                                      11,
                                      nullptr}),
    vx::test::PrintedName());

TEST_F(PlayServicesControllerTest, APositionWithoutAnIdIsLoggedOnce) {
    PlayServicesController* c = Make({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    SignedIn(c);
    // The three levels take turns over three rounds, so remembering just the last one logged would
    // not be enough: that would give three lines for each level instead of one. Level 7 meets an
    // empty slot, levels 11 and 12 lie past the slots.
    for (int round = 0; round < 3; ++round) {
        c->Check_UnlockAchievement(11);
        c->Check_UnlockAchievement(12);
        c->Check_UnlockAchievement(7);
    }
    EXPECT_EQ(Lines("level 11 is at position 10, which has no achievement id"), 1);
    EXPECT_EQ(Lines("level 12 is at position 11, which has no achievement id"), 1);
    EXPECT_EQ(Lines("level 7 is at position 6, which has no achievement id"), 1);
    EXPECT_EQ(Later(), std::vector<std::string>{"sign in"});
}

TEST_F(PlayServicesControllerTest, NothingIsSentWhileSignedOut) {
    PlayServicesController* c = Make({3});
    // Unlike the screens, a score or an achievement is dropped when the player is signed out and
    // does not bring up a sign-in.
    c->SubmitScoreToLB(100);
    c->Check_UnlockAchievement(3);
    engine.Step(2);
    EXPECT_TRUE(Later().empty()) << "no report and no sign-in";
    EXPECT_TRUE(games.scores().empty());
}

TEST_F(PlayServicesControllerTest, WithoutALeaderboardIdNoScoreIsSent) {
    engine.settings().Set("gameServicesLeaderboardId", "");
    PlayServicesController* c = Make();
    SignedIn(c);
    c->SubmitScoreToLB(100);
    engine.Step(2);
    // Uses the full request list, because the start-up request for a default leaderboard has to be
    // missing too.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"activate", "sign in"}));
    EXPECT_EQ(Lines("no leaderboard id is set; score 100 not reported"), 1);
}

}  // namespace
}  // namespace vx
