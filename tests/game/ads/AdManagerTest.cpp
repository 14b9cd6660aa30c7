#include "game/ads/AdManager.h"
#include "platform/core/Core.h"
#include "platform/services/ServiceLog.h"

namespace vx {
namespace {

class AdManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ads = engine.CreateObject("AdManager")->AddComponent<AdManager>();
        engine.system<ServiceLog>()->TakeNew();
    }
    std::vector<ServiceLog::Request> Requests() { return engine.system<ServiceLog>()->TakeNew(); }

    Engine engine;
    AdManager* ads = nullptr;
};

TEST_F(AdManagerTest, TheRewardVideoIsAnEmptyHookThatNeverAnswersByItself) {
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
    ads->ShowToast("2X Reward Successful.");
    ads->ShowMoreGames();
    const auto r = Requests();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].kind, "toast");
    EXPECT_EQ(r[0].detail, "2X Reward Successful.");
    EXPECT_EQ(r[1].detail, "ShowMoreGames");
}

TEST_F(AdManagerTest, TheFirstManagerOfTheRunStays) {
    AdManager* second = engine.CreateObject("AdManager2")->AddComponent<AdManager>();
    EXPECT_EQ(AdManager::instance.get(), ads);
    EXPECT_NE(second, ads);
    ASSERT_TRUE(engine.LoadSceneNow("0_LevelFailed"));
    EXPECT_EQ(AdManager::instance.get(), ads) << "it lives through scene loads";
}

}  // namespace
}  // namespace vx
