#include "game/ads/AdManager.h"

#include "platform/services/ServiceLog.h"

namespace vx {

void AdManager::Awake() {
    if (instance && instance.get() != this) return;
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
}

void AdManager::Record(const std::string& kind, const std::string& detail) {
    if (auto* services = engine().system<ServiceLog>()) services->Record(kind, detail);
}

void AdManager::RunActions(PageType page, int levelNumber, int score) {
    calls_.push_back({page, levelNumber, score});
    Record("ad", "RunActions page=" + std::to_string(static_cast<int>(page)) +
                     " level=" + std::to_string(levelNumber) + " score=" + std::to_string(score));
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
    RewardSuccessEvent = std::move(SuccessCallback);
    Record("ad", "ShowRewardVideoWithCallback");
}

void AdManager::ShowToast(std::string msg) {
    Record("toast", std::move(msg));
}

void AdManager::ShowMoreGames() {
    Record("webView", "more games");
}

void AdManager::ShowLeaderBoards() {
    Record("gameServices", "show leaderboard");
}

void AdManager::ShowAchievements() {
    Record("gameServices", "show achievements");
}

void AdManager::AnswerPendingVideoForTests(bool watched) {
    if (!RewardSuccessEvent) return;
    // Taken out first: the answer may ask for the next video.
    RewardVideoCallback answer = std::move(RewardSuccessEvent);
    RewardSuccessEvent = nullptr;
    answer(watched);
}

VX_REFLECT(AdManager) {
    t.Static("instance", &AdManager::instance);
    t.Field("ExitLink", &AdManager::ExitLink);
    t.Method("ShowMoreGames", &AdManager::ShowMoreGames);
    t.Method("ShowLeaderBoards", &AdManager::ShowLeaderBoards);
    t.Method("ShowAchievements", &AdManager::ShowAchievements);
    t.Method("ShowToast", &AdManager::ShowToast);
    t.Method("AnswerPendingVideoForTests", &AdManager::AnswerPendingVideoForTests);
}

}  // namespace vx
