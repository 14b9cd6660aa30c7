#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/AdManager.h"
#include "platform/core/Core.h"
#include "platform/services/ServiceLog.h"

namespace vx::testing {
namespace {

std::vector<std::string> Requests(Engine& engine) {
    std::vector<std::string> out;
    for (const auto& r : engine.system<ServiceLog>()->All()) out.push_back(r.kind + " " + r.detail);
    return out;
}

TEST(AdManagerTest, TheStartScenesAdManagerLivesForTheRun) {
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneNow("0_Splash"));
    AdManager* ads = AdManager::instance.get();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(engine.LoadSceneNow("0_SelectMode"));
    ASSERT_TRUE(engine.LoadSceneNow("0_Splash"));
    EXPECT_EQ(AdManager::instance.get(), ads) << "a second one does not take over";
}

TEST(AdManagerTest, TheHooksRecordWhatTheyWereAskedFor) {
    Engine engine;
    auto* ads = engine.CreateObject("AdManager")->AddComponent<AdManager>();
    ads->RunActions(AdManager::PageType::LvlSelection, 4, 0);
    ads->ShowMoreGames();
    ads->ShowLeaderBoards();
    ads->ShowAchievements();
    EXPECT_EQ(Requests(engine),
              std::vector<std::string>({"ad RunActions page=1 level=4 score=0",
                                        "webView more games", "gameServices show leaderboard",
                                        "gameServices show achievements"}));
    EXPECT_FALSE(ads->isWifi_OR_Data_Availble());
    EXPECT_EQ(ads->ExitLink, "");
}

}  // namespace
}  // namespace vx::testing
