/*
 * Connects a demonstration page's buttons to the ad manager, while the Network methods bypass it
 * and go to the ad service or the service log. The coin text shows the balance under MyCoins,
 * which WatchVideo raises and then redraws. Requests through the manager do nothing when no
 * instance exists.
 */
#include "game/ads/MenuSample.h"

#include "game/ads/AdManager.h"
#include "game/ads/CallbacksController.h"
#include "game/menus/SavedKeys.h"
#include "platform/services/AdService.h"
#include "platform/services/CoinsPopUp.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"

namespace vx {

namespace {
// Balance assumed until MyCoins is first saved. Both reads must use the same default: a new player
// sees 100, and the first watched video stores 100 + 1000 = 1100.
constexpr int kStartingCoins = 100;
}  // namespace

void MenuSample::ShowCoins() {
    if (CoinsTxt)
        CoinsTxt->text =
            "Coins:" + std::to_string(SavedKeys::Get(SavedKeys::MyCoins, kStartingCoins));
}

void MenuSample::Start() {
    ShowCoins();
    // Reports the page as a menu visit with level 1 and score 0.
    if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::Menu, 1, 0);
}

void MenuSample::PlayClick() {
    engine().LoadScene("LevelSelectionSample");
}

void MenuSample::WatchVideo() {
    if (!AdManager::instance) return;
    // The page may be gone when the video ends: the coins are stored all the same.
    AdManager::instance->ShowRewardVideoWithCallback([page = Ref<MenuSample>(this)](bool rewarded) {
        // An unfinished video leaves the balance, the text and the pop-up untouched.
        if (!rewarded) return;
        const int coins = SavedKeys::Get(SavedKeys::MyCoins, kStartingCoins);
        // Saturated stops the balance at the largest int: 2147483000 + 1000 is stored as
        // 2147483647.
        SavedKeys::Set(SavedKeys::MyCoins, CallbacksController::Saturated(coins, kVideoCoins));
        // Redrawn after the save, since ShowCoins reads the stored value.
        if (page) page->ShowCoins();
        // Uses the current engine because the page's own engine() cannot be called once the page
        // is gone.
        Services::Of(Engine::Current())
            .coinsPopUp()
            .Open(kVideoCoins, static_cast<int>(AdManager::RewardDescType::WatchVideo));
    });
}

void MenuSample::LBClick() {
    if (AdManager::instance) AdManager::instance->ShowLeaderBoards();
}
void MenuSample::ACHClick() {
    if (AdManager::instance) AdManager::instance->ShowAchievements();
}
void MenuSample::MoreGamesClick() {
    if (AdManager::instance) AdManager::instance->ShowMoreGames();
}
void MenuSample::FBLoginClick() {}
void MenuSample::FBShareClick() {}
void MenuSample::SubmitScore() {
    if (AdManager::instance) AdManager::instance->SubmitScore(1000);
}
void MenuSample::ShowAd() {
    if (AdManager::instance) AdManager::instance->ShowAd();
}
void MenuSample::ShowRewardVideoAd() {
    // Unlike WatchVideo, this passes an amount and a reward kind but no callback, so nothing here
    // redraws the coin text afterwards.
    if (AdManager::instance)
        AdManager::instance->ShowRewardVideo(kVideoCoins, AdManager::RewardType::Coins);
}

void MenuSample::NetworkLoadInterstitial() {
    // Only records the request in the log; the null check covers an engine that has no ServiceLog.
    if (auto* log = engine().system<ServiceLog>()) log->Record("ad", "LoadInterstitial");
}
void MenuSample::NetworkShowInterstitial() {
    Services::Of(engine()).ads().ShowInterstitial();
}
void MenuSample::NetworkShowRewardVideo() {
    // The callback ignores its result, so this route pays nothing from MenuSample.
    Services::Of(engine()).ads().ShowRewardVideo([](bool, const std::string&) {}, gameObject());
}
void MenuSample::NetworkOther() {}

VX_REFLECT(MenuSample) {
    t.Field("CoinsTxt", &MenuSample::CoinsTxt);
    t.Method("PlayClick", &MenuSample::PlayClick);
    t.Method("WatchVideo", &MenuSample::WatchVideo);
    t.Method("LBClick", &MenuSample::LBClick);
    t.Method("ACHClick", &MenuSample::ACHClick);
    t.Method("MoreGamesClick", &MenuSample::MoreGamesClick);
    t.Method("FBLoginClick", &MenuSample::FBLoginClick);
    t.Method("FBShareClick", &MenuSample::FBShareClick);
    t.Method("SubmitScore", &MenuSample::SubmitScore);
    t.Method("ShowAd", &MenuSample::ShowAd);
    t.Method("ShowRewardVideoAd", &MenuSample::ShowRewardVideoAd);
    t.Method("NetworkLoadInterstitial", &MenuSample::NetworkLoadInterstitial);
    t.Method("NetworkShowInterstitial", &MenuSample::NetworkShowInterstitial);
    t.Method("NetworkShowRewardVideo", &MenuSample::NetworkShowRewardVideo);
    t.Method("NetworkOther", &MenuSample::NetworkOther);
}

}  // namespace vx
