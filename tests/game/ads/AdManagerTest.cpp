#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/AdManager.h"
#include "platform/core/Core.h"
#include "platform/services/ServiceLog.h"

namespace vx::testing {
namespace {

class AdManagerTest : public ::testing::Test {
  protected:
    // Most tests want a manager of their own; the start scene brings one of its own.
    void Add() {
        ads = engine.CreateObject("AdManager")->AddComponent<AdManager>();
        engine.system<ServiceLog>()->TakeNew();
    }
    std::vector<ServiceLog::Request> Requests() { return engine.system<ServiceLog>()->TakeNew(); }
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const auto& r : Requests()) out.push_back(r.kind + " " + r.detail);
        return out;
    }

    Engine engine;
    AdManager* ads = nullptr;
};

TEST_F(AdManagerTest, TheStartScenesAdManagerLivesForTheRun) {
    ASSERT_TRUE(engine.LoadSceneNow("0_Splash"));
    AdManager* first = AdManager::instance.get();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(engine.LoadSceneNow("0_SelectMode"));
    ASSERT_TRUE(engine.LoadSceneNow("0_Splash"));
    EXPECT_EQ(AdManager::instance.get(), first) << "a second one does not take over";
}

TEST_F(AdManagerTest, TheHooksRecordWhatTheyWereAskedFor) {
    Add();
    ads->RunActions(AdManager::PageType::LvlSelection, 4, 0);
    ads->ShowMoreGames();
    ads->ShowLeaderBoards();
    ads->ShowAchievements();
    EXPECT_EQ(Lines(), std::vector<std::string>(
                           {"ad RunActions page=1 level=4 score=0", "webView more games",
                            "gameServices show leaderboard", "gameServices show achievements"}));
    EXPECT_FALSE(ads->isWifi_OR_Data_Availble());
    EXPECT_EQ(ads->ExitLink, "");
}

TEST_F(AdManagerTest, TheRewardVideoIsAnEmptyHookThatNeverAnswersByItself) {
    Add();
    int answers = 0;
    ads->ShowRewardVideoWithCallback([&](bool) { ++answers; });
    engine.Advance(5);
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(ads->videoPending());
    const auto r = Requests();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].detail, "ShowRewardVideoWithCallback");
}

TEST_F(AdManagerTest, TheTestSeamAnswersThePendingVideoOnce) {
    Add();
    std::vector<bool> answers;
    ads->ShowRewardVideoWithCallback([&](bool watched) { answers.push_back(watched); });
    ads->AnswerPendingVideoForTests(true);
    ads->AnswerPendingVideoForTests(true);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(ads->videoPending());
    // A new request replaces one not yet answered.
    ads->ShowRewardVideoWithCallback([&](bool) { answers.push_back(false); });
    ads->ShowRewardVideoWithCallback([&](bool watched) { answers.push_back(watched); });
    ads->AnswerPendingVideoForTests(true);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

TEST_F(AdManagerTest, ToastsAndMoreGamesAreRecorded) {
    Add();
    ads->ShowToast("2X Reward Successful.");
    ads->ShowMoreGames();
    const auto r = Requests();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].kind, "toast");
    EXPECT_EQ(r[0].detail, "2X Reward Successful.");
    EXPECT_EQ(r[1].kind + " " + r[1].detail, "webView more games");
}

TEST_F(AdManagerTest, TheFirstManagerOfTheRunStays) {
    Add();
    AdManager* second = engine.CreateObject("AdManager2")->AddComponent<AdManager>();
    EXPECT_EQ(AdManager::instance.get(), ads);
    EXPECT_NE(second, ads);
    ASSERT_TRUE(engine.LoadSceneNow("0_LevelFailed"));
    EXPECT_EQ(AdManager::instance.get(), ads) << "it lives through scene loads";
}

}  // namespace
}  // namespace vx::testing
