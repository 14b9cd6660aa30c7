/*
 * Runs the level-complete scene with chosen results and checks the rating, the payment and the
 * ways out. Most tests set the saved values first, store a finished level's results, open the
 * scene, then compare its texts and objects with what was saved. The two suites without a fixture
 * call the reward and world-counter rules directly. Balance, score, stars and counters are shared
 * saved values, so a test states its starting value wherever the outcome depends on it.
 */
#include <gmock/gmock.h>

#include "game/menus/Loading.h"
#include "game/menus/SavedKeys.h"
#include "game/play/LevelComplete.h"
#include "platform/core/Settings.h"
#include "platform/services/ServiceLog.h"
#include "tests/CaseName.h"
#include "tests/game/play/ResultScreenFixture.h"

namespace vx {
namespace {

using testing::ResultScreenFixture;

constexpr const char* kPage = "/Canvas/LCPage";

class LevelCompleteTest : public ResultScreenFixture {
  protected:
    // Looked up on each call instead of being cached, because opening a scene again replaces the
    // screen; a pointer kept across Open could refer to the old one.
    LevelComplete* Screen() const { return LevelComplete::_instance.get(); }
    // The results have to be in place before the scene opens, since the screen rates and pays the
    // level while it starts up.
    void OpenAfter(const Results& r) {
        Finish(r);
        Open("0_LevelCompleted");
        ASSERT_NE(Screen(), nullptr);
    }
    // Joins the names of all visible medals, so two shown at once give "GoldMedalSilverMedal",
    // which matches no expected value and fails the test.
    std::string Medal() const {
        std::string shown;
        for (const char* m : {"GoldMedal", "SilverMedal", "BronzeMedal"})
            if (Shown(std::string(kPage) + "/Medals/" + m)) shown += m;
        return shown.empty() ? "none" : shown;
    }
    int Money() const { return SavedKeys::Get(SavedKeys::totalMoney); }
};

// ---------------------------------------------------------------- rewards, stars and medal

struct ResultCase {
    const char* name;
    int level, kills, headShots, levelReward;
    float minutes, seconds;
    // The sum of levelReward and CurrentLevelReward(level). Level 3 gives 3150 + 2000 = 5150,
    // level 1 gives 2500 + 0, and level 21 gives 1500 + 10000 = 11500.
    int reward;  // shown and paid: the kills' coins and the level's fixed coins
    int stars;
    // Tied to the star count in these rows: three stars show GoldMedal, two BronzeMedal, one
    // SilverMedal, and zero shows no medal.
    const char* medal;
    // Minutes without padding and seconds with two digits, so 1 minute 5 seconds reads "1:05".
    const char* time;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ResultCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.name;
}

// LevelCompleteTest already brings in the test base class, so only the parameter interface is
// added here; TestWithParam would bring in a second one.
class LevelCompleteResultTest : public LevelCompleteTest,
                                public ::testing::WithParamInterface<ResultCase> {};

TEST_P(LevelCompleteResultTest, PaysShowsAndRatesTheLevel) {
    const ResultCase& c = GetParam();
    // A balance above zero tells adding the reward apart from overwriting the balance: level 3
    // must end at 700 + 5150 = 5850.
    SavedKeys::Set(SavedKeys::totalMoney, 700);
    OpenAfter({c.level, c.kills, c.headShots, c.levelReward, c.minutes, c.seconds});
    EXPECT_TRUE(Shown(kPage));
    EXPECT_EQ(TextAt(std::string(kPage) + "/Results/KillsValue"), std::to_string(c.kills));
    EXPECT_EQ(TextAt(std::string(kPage) + "/Results/HeadShotsValue"), std::to_string(c.headShots));
    EXPECT_EQ(TextAt(std::string(kPage) + "/Results/TimeValue"), c.time);
    EXPECT_EQ(TextAt(std::string(kPage) + "/Results/RewardValue"), std::to_string(c.reward));
    EXPECT_EQ(Money(), 700 + c.reward);
    EXPECT_EQ(TextAt(std::string(kPage) + "/Coins/CoinsValue"), std::to_string(700 + c.reward));
    EXPECT_EQ(Screen()->starsAchieved, c.stars);
    EXPECT_EQ(Medal(), c.medal);
    // The stars are saved under the level's own key. This equals the earned count as long as no
    // better result was stored for that level before.
    EXPECT_EQ(SavedKeys::Get(SavedKeys::LevelStars(c.level)), c.stars);
}

// Several rows sit right at a limit. On level 7, 10 head shots in 4:59 earn both extra stars,
// while 9 head shots in 5:00 miss both and leave the completion star alone. Level 1 does the same
// with 5 and 4 kills, its 4 head shots in the second row counting for nothing.
INSTANTIATE_TEST_SUITE_P(Levels, LevelCompleteResultTest,
                         ::testing::Values(
                             // Completion and time; the head-shot star needs 2.
                             ResultCase{"level 3 in 2 40 with 1 head shot", 3, 6, 1, 3150, 2, 40,
                                        5150, 2, "BronzeMedal", "2:40"},
                             ResultCase{"level 7 with 10 head shots in 4 59", 7, 12, 10, 6000, 4,
                                        59, 10800, 3, "GoldMedal", "4:59"},
                             ResultCase{"level 7 with 9 head shots in 5 00", 7, 12, 9, 6000, 5, 0,
                                        10800, 1, "SilverMedal", "5:00"},
                             // The first level counts kills, not head shots.
                             ResultCase{"level 1 with 5 kills in 1 05", 1, 5, 0, 2500, 1, 5, 2500,
                                        3, "GoldMedal", "1:05"},
                             ResultCase{"level 1 with 4 kills in 2 00", 1, 4, 4, 2000, 2, 0, 2000,
                                        1, "SilverMedal", "2:00"},
                             ResultCase{"level 2 with 1 head shot in 2 59", 2, 7, 1, 3500, 2, 59,
                                        4500, 3, "GoldMedal", "2:59"},
                             ResultCase{"level 6 with 8 head shots in 4 00", 6, 10, 8, 5000, 4, 0,
                                        9500, 2, "BronzeMedal", "4:00"},
                             ResultCase{"level 20 with 10 head shots in 3 00", 20, 20, 10, 10000, 3,
                                        0, 19500, 3, "GoldMedal", "3:00"},
                             // Outside the levels: no fixed coins and no stars.
                             ResultCase{"level 21", 21, 3, 3, 1500, 0, 30, 11500, 0, "none",
                                        "0:30"},
                             ResultCase{"level 0", 0, 3, 3, 1500, 0, 30, 1500, 0, "none", "0:30"}),
                         test::PrintedName{});

// The amounts do not grow by a fixed step, so the table pins single levels along with both ends: 0
// and 1 pay nothing, 21 still pays 10000 and 22 pays nothing.
TEST(LevelCompleteRules, FixedRewardByLevelNumber) {
    const struct {
        int level, coins;
    } rows[] = {{0, 0},     {1, 0},     {2, 1000},  {3, 2000},  {6, 4500},   {7, 4800}, {10, 6000},
                {14, 7800}, {15, 8000}, {19, 9200}, {20, 9500}, {21, 10000}, {22, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(LevelComplete::CurrentLevelReward(r.level), r.coins) << "level " << r.level;
}

// The kept value is the larger of the stored and the earned count. The rows cover a worse, a
// better, a first and an equal result.
TEST_F(LevelCompleteTest, BestStarsAreNeverLowered) {
    const struct {
        int stored, earned, kept;
    } rows[] = {{3, 1, 3}, {1, 2, 2}, {0, 3, 3}, {2, 2, 2}};
    for (const auto& r : rows) {
        // Each row gets its own engine, so the screen starts anew with that row's stored stars and
        // results.
        Engine e;
        SavedKeys::Set(SavedKeys::LevelStars(2), r.stored);
        // Level 2: the time star below 2 minutes, the skill star from one head shot.
        Finish({2, 3, r.earned >= 2 ? 1 : 0, 1500, r.earned == 3 ? 1.0f : 3.0f, 0});
        // The results above turn the wanted star count into inputs: one star is 0 head shots in
        // 3:00, two add the head shot, and three also cut the time to 1:00. A time of exactly 3:00
        // misses the time star, which 2:59 still earns in the result table.
        ASSERT_TRUE(e.LoadSceneNow("0_LevelCompleted"));
        e.Step();
        EXPECT_EQ(LevelComplete::_instance->starsAchieved, r.earned);
        EXPECT_EQ(SavedKeys::Get(SavedKeys::LevelStars(2)), r.kept)
            << "stored " << r.stored << ", earned " << r.earned;
    }
}

// The score grows by the balance after payment, not by the reward: 1200 + 7000 = 8200 coins, then
// 300 + 8200 = 8500 points.
TEST_F(LevelCompleteTest, ScoreRisesByTheWholeBalanceAfterThePayment) {
    SavedKeys::Set(SavedKeys::totalMoney, 1200);
    SavedKeys::Set(SavedKeys::totalScore, 300);
    OpenAfter({4, 8, 2, 4000, 1, 10});  // 4000 + 3000
    EXPECT_EQ(Money(), 8200);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::totalScore), 8500);
}

// The first opening clears RateClicked and sets tttt to 1. Rateus then sets RateClicked again, and
// the second opening must leave it alone.
TEST_F(LevelCompleteTest, FirstCompletionResetsTheRateStateOnce) {
    SavedKeys::Set(SavedKeys::RateClicked, 1);
    OpenAfter({2, 3, 0, 1500, 1, 0});
    EXPECT_EQ(SavedKeys::Get(SavedKeys::RateClicked), 0);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::tttt), 1);
    Screen()->Rateus();
    EXPECT_EQ(SavedKeys::Get(SavedKeys::RateClicked), 1);
    Open("0_LevelCompleted");
    EXPECT_EQ(SavedKeys::Get(SavedKeys::RateClicked), 1) << "only the first completion resets it";
}

// Through the URL opener: without a package id there is no page to open, so nothing is.
TEST_F(LevelCompleteTest, RateOpensTheStorePage) {
    OpenAfter({2, 3, 0, 1500, 1, 0});
    // Drops whatever opening the screen logged, so the checks below see only what Rateus requests.
    engine.system<ServiceLog>()->TakeNew();
    Screen()->Rateus();
    EXPECT_TRUE(engine.system<ServiceLog>()->TakeNew().empty());
    engine.settings().Set("packageId", "com.example.game");
    // The same screen is pressed again after the setting changes, which shows that the package id
    // is read at the press and that an earlier press does not block a later one.
    Screen()->Rateus();
    const auto requests = engine.system<ServiceLog>()->TakeNew();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, "url");
    EXPECT_EQ(requests[0].detail, "market://details?id=com.example.game");
}

// ---------------------------------------------------------------- the star sequence

TEST_F(LevelCompleteTest, EarnedStarsDropInOneByOneAfterASecond) {
    // Times below add up from here: the first star is absent at 0.95 s and present at 1.05 s, its
    // burst follows by 1.25 s, and the second star by 1.65 s. The final 3 s leave ample time for a
    // third star to appear by mistake.
    OpenAfter({3, 6, 1, 3150, 2, 40});  // 2 stars
    auto star = [&](int k) {
        return Shown(std::string(kPage) + "/Stars/Star" + std::to_string(k));
    };
    auto burst = [&](int k) {
        return Shown(std::string(kPage) + "/Stars/Burst" + std::to_string(k));
    };
    EXPECT_FALSE(star(1));
    engine.Advance(0.95);
    EXPECT_FALSE(star(1));
    engine.Advance(0.1);
    EXPECT_TRUE(star(1));
    EXPECT_FALSE(burst(1));
    engine.Advance(0.2);
    EXPECT_TRUE(burst(1));
    EXPECT_FALSE(star(2));
    engine.Advance(0.4);
    EXPECT_TRUE(star(2));
    engine.Advance(3);
    EXPECT_TRUE(burst(2));
    EXPECT_FALSE(star(3)) << "two stars earned";
    EXPECT_FALSE(burst(3));
}

// ---------------------------------------------------------------- the world counters

TEST(LevelCompleteRules, WorldCounterOfEachCompletedLevel) {
    // Targets count from the start of each world: the level itself for 1 to 4, level - 4 for 6 to
    // 9 and level - 9 for 11 to 14. Level 9 thus gives 5 and level 11 gives 2.
    const struct {
        int level;
        const char* key;  // nullptr: none
        int target;
    } rows[] = {{1, "foreignlandlevels", 1},
                {2, "foreignlandlevels", 2},
                {4, "foreignlandlevels", 4},
                {5, nullptr, 0},
                {6, "sunkissedlandlevels", 2},
                {9, "sunkissedlandlevels", 5},
                {10, nullptr, 0},
                {11, "internationalwaterlevels", 2},
                {14, "internationalwaterlevels", 5},
                {15, nullptr, 0},
                {19, nullptr, 0}};
    for (const auto& r : rows) {
        // Starts at -1, a value no row expects, so the test also proves that the target is written
        // as 0 when no counter is returned.
        int target = -1;
        const IntKey* key = LevelComplete::WorldCounter(r.level, target);
        EXPECT_EQ(key ? key->name : std::string("none"), r.key ? r.key : "none")
            << "level " << r.level;
        EXPECT_EQ(target, r.target) << "level " << r.level;
    }
}

TEST_F(LevelCompleteTest, CompletingLevelsInOrderOpensEachWorldsMissionsAndReplaysChangeNothing) {
    // The level selection's first values.
    for (const IntKey* k : {&SavedKeys::foreignlandlevels, &SavedKeys::sunkissedlandlevels,
                            &SavedKeys::internationalwaterlevels})
        SavedKeys::Set(*k, 1);
    auto counters = [] {
        return std::vector<int>{SavedKeys::Get(SavedKeys::foreignlandlevels),
                                SavedKeys::Get(SavedKeys::sunkissedlandlevels),
                                SavedKeys::Get(SavedKeys::internationalwaterlevels)};
    };
    // Indexed by level number. Entries 0 and 1 stay empty because the loop starts at 2; level 1
    // has target 1, which the counters already hold.
    const std::vector<std::vector<int>> afterLevel = {
        {},        {},        {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {4, 1, 1}, {4, 2, 1},
        {4, 3, 1}, {4, 4, 1}, {4, 5, 1}, {4, 5, 1}, {4, 5, 2}, {4, 5, 3}, {4, 5, 4},
        {4, 5, 5}, {4, 5, 5}, {4, 5, 5}, {4, 5, 5}, {4, 5, 5}, {4, 5, 5}};
    for (int n = 2; n <= 19; ++n) {
        LevelComplete::SetNextLevelUnlock(n);
        EXPECT_EQ(counters(), afterLevel[static_cast<size_t>(n)]) << "after level " << n;
    }
    // Replays jump between worlds and end on a lower level, so a counter that was simply assigned
    // its target would fall, for example from 5 to 2 on level 6.
    for (int n : {2, 4, 9, 14, 6}) {
        LevelComplete::SetNextLevelUnlock(n);
        EXPECT_EQ(counters(), (std::vector<int>{4, 5, 5})) << "replaying level " << n;
    }
}

// A counter is raised to its target and never lowered: with target 5 for level 9, 6 stays 6 and 4
// becomes 5.
TEST_F(LevelCompleteTest, ACounterAboveItsTargetStays) {
    SavedKeys::Set(SavedKeys::sunkissedlandlevels, 6);
    LevelComplete::SetNextLevelUnlock(9);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::sunkissedlandlevels), 6);
    SavedKeys::Set(SavedKeys::sunkissedlandlevels, 4);
    LevelComplete::SetNextLevelUnlock(9);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::sunkissedlandlevels), 5);
    LevelComplete::SetNextLevelUnlock(10);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::sunkissedlandlevels), 5) << "level 10 opens no mission";
}

// Goes through the opened scene instead of calling SetNextLevelUnlock, so it covers the screen
// making that call for the level just finished.
TEST_F(LevelCompleteTest, TheScreenAdvancesTheCounterOfItsLevel) {
    SavedKeys::Set(SavedKeys::sunkissedlandlevels, 4);
    OpenAfter({9, 10, 10, 5000, 2, 0});
    EXPECT_EQ(SavedKeys::Get(SavedKeys::sunkissedlandlevels), 5);
}

// ---------------------------------------------------------------- the doubled reward

TEST_F(LevelCompleteTest, AWatchedVideoPaysTheDoubledRewardOncePerVideo) {
    AdManager* ads = AddAdManager();
    OpenAfter({3, 6, 1, 3150, 2, 40});
    const int paid = Money();
    EXPECT_EQ(paid, 5150);
    // Empties the log so that the toast searched for below can only come from the video's answer.
    engine.system<ServiceLog>()->TakeNew();

    GameObject* button = Obj(std::string(kPage) + "/DoubleRewardBtn");
    ASSERT_TRUE(engine.system<UISystem>()->Click(button));
    ASSERT_TRUE(ads->videoPending());
    // Keeps the callback in a local so the test can report the same video twice, whatever becomes
    // of the manager's event after the first answer.
    RewardVideoCallback answer = ads->RewardSuccessEvent;
    answer(true);
    // The claim comes on top of the 5150 already paid. For this run 8300 equals 2 * 3150 + 2000,
    // the kills' coins doubled and the fixed coins once.
    EXPECT_EQ(Money(), paid + 8300);
    EXPECT_EQ(TextAt(std::string(kPage) + "/Coins/CoinsValue"), std::to_string(paid + 8300));
    answer(true);
    EXPECT_EQ(Money(), paid + 8300) << "a video pays once, however often it reports";
    bool toasted = false;
    for (const auto& r : engine.system<ServiceLog>()->TakeNew())
        toasted |= r.kind == "toast" && r.detail == "2X Reward Successful.";
    EXPECT_TRUE(toasted);

    // The refused video uses up its own claim only; a new claim starts a new video, which brings
    // the total extra to 16600.
    Screen()->Claim2Xreward();
    ads->AnswerPendingVideoForTests(false);
    EXPECT_EQ(Money(), paid + 8300) << "a video given up pays nothing";
    Screen()->Claim2Xreward();
    ads->AnswerPendingVideoForTests(true);
    EXPECT_EQ(Money(), paid + 2 * 8300) << "the next watched video pays again";
}

TEST_F(LevelCompleteTest, AVideoAnsweredAfterTheScreenHasGonePaysNothing) {
    AdManager* ads = AddAdManager();
    OpenAfter({3, 6, 1, 3150, 2, 40});
    Screen()->Claim2Xreward();
    Open("0_Loading");
    // Read after the scene change, so the comparison covers only what the late answer does.
    const int before = Money();
    ads->AnswerPendingVideoForTests(true);
    EXPECT_EQ(Money(), before);
}

TEST_F(LevelCompleteTest, WithoutAnAdManagerTheVideoButtonDoesNothing) {
    OpenAfter({3, 6, 1, 3150, 2, 40});
    const int before = Money();
    Screen()->Claim2Xreward();
    engine.Advance(1);
    EXPECT_EQ(Money(), before);
}

TEST_F(LevelCompleteTest, ClaimTextPaysOnlyOnTheLevelCompleteScene) {
    OpenAfter({3, 6, 1, 3150, 2, 40});
    Screen()->ClaimText();
    EXPECT_EQ(Money(), 5150 + 8300);
    // The same screen under another scene's name.
    ASSERT_TRUE(engine.LoadSceneFile("scenes/0_LevelCompleted.json", "elsewhere"));
    engine.Step();
    // Read once the renamed scene is running, so coins paid while it opened are not mistaken for a
    // payout by ClaimText.
    const int before = Money();
    LevelComplete::_instance->ClaimText();
    EXPECT_EQ(Money(), before);
}

// ---------------------------------------------------------------- ads and the way on

TEST_F(LevelCompleteTest, AsksForThePageAdWithTheStoredLevelAndScore) {
    AdManager* ads = AddAdManager();
    SavedKeys::Set(SavedKeys::totalScore, 100);
    OpenAfter({2, 3, 0, 1500, 1, 0});
    engine.Step();
    ASSERT_EQ(ads->calls().size(), 1u);
    EXPECT_EQ(ads->calls()[0].page, AdManager::PageType::LC);
    EXPECT_EQ(ads->calls()[0].level, 0) << "\"selectedLevel\" is never written";
    // With no coins saved beforehand the balance after payment is 1500 + 1000 = 2500, and the ad
    // gets the score that already includes it.
    EXPECT_EQ(ads->calls()[0].score, 100 + 2500);
}

TEST_F(LevelCompleteTest, NextLeadsToTheGunSelectionOnceTheTutorialIsPlayed) {
    for (int played : {0, 1}) {
        Engine e;
        SavedKeys::Set(SavedKeys::playedTutorial, played);
        Finish({2, 3, 0, 1500, 1, 0});
        ASSERT_TRUE(e.LoadSceneNow("0_LevelCompleted"));
        e.Step();
        LevelComplete::_instance->OnNext();
        // The change of scene is delayed: 0.25 s after the press the old scene is still active,
        // and by 0.35 s the next one is.
        e.Advance(0.25);
        EXPECT_EQ(e.activeSceneName(), "0_LevelCompleted");
        e.Advance(0.1);
        EXPECT_EQ(e.activeSceneName(), played ? "0_GunSelection" : "0_Loading");
    }
}

// The third column is the time to wait after the press. Home needs 0.35 s, while the other two are
// expected without further waiting.
TEST_F(LevelCompleteTest, HomeReplayAndRateCloseLoadTheirScenes) {
    const struct {
        void (LevelComplete::*press)();
        const char* scene;
        double after;
    } rows[] = {{&LevelComplete::LoadHome, "0_MenuScene", 0.35},
                {&LevelComplete::ReplayLevel, "0_Loading", 0},
                {&LevelComplete::RateClose, "0_LevelSelection", 0}};
    for (const auto& r : rows)
        EXPECT_EQ(SceneAfterPressing("0_LevelCompleted", r.press, r.after), r.scene);
}

// Replay passes through "0_Loading", so the level scene it finally leads to has to be left in
// Loading::nextlevel.
TEST_F(LevelCompleteTest, ReplayAimsTheLoadingScreenAtTheLevelScene) {
    OpenAfter({2, 3, 0, 1500, 1, 0});
    Screen()->ReplayLevel();
    EXPECT_EQ(Loading::nextlevel, "0_InGame");
}

TEST_F(LevelCompleteTest, TheLevelUpPanelCloses) {
    OpenAfter({2, 3, 0, 1500, 1, 0});
    // The test shows the panel itself, since the close button can only take a click while its
    // panel is active.
    Obj("/Canvas/LevelUp")->SetActive(true);
    ASSERT_TRUE(engine.system<UISystem>()->Click(Obj("/Canvas/LevelUp/CloseBtn")));
    engine.Step();
    EXPECT_FALSE(Shown("/Canvas/LevelUp"));
}

}  // namespace
}  // namespace vx
