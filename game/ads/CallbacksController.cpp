/*
 * Adds coins to the saved total and opens the coins pop-up for the rewards that announce
 * themselves. Pay is the static way in: it goes through the registered instance's AddCoins, or
 * stores the coins itself when there is none. VideoRewardCallback takes the kind and amount of the
 * reward from the shared AdManager, so those fields must be set before a video's answer arrives.
 */
#include "game/ads/CallbacksController.h"

#include <algorithm>
#include <cstdint>

#include "game/menus/SavedKeys.h"
#include "platform/services/CoinsPopUp.h"
#include "platform/services/Services.h"

namespace vx {

void CallbacksController::Awake() {
    // A copy in a reloaded start scene goes with its ad manager; the run's one stays.
    if (instance && instance.get() != this) return;
    instance = this;
}

int CallbacksController::Saturated(int balance, int coins) {
    // Widened to 64 bits so the sum cannot overflow before the clamp: 2147483647 + 1 becomes
    // 2147483648 and is held to 2147483647, while 50 + -80 becomes -30 and is held to 0.
    const int64_t sum = static_cast<int64_t>(balance) + coins;
    return static_cast<int>(std::clamp<int64_t>(sum, 0, INT32_MAX));
}

void CallbacksController::AddCoins(int coins, AdManager::RewardDescType rewardDescType,
                                   AdManager::RewardType rewardType) {
    SavedKeys::Add(SavedKeys::totalMoney, coins);
    // The coins are already stored here, so returning skips only the pop-up.
    if (rewardType == AdManager::RewardType::WelcomeGift ||
        rewardType == AdManager::RewardType::WatchVideoAgain)
        return;
    Services::Of(engine()).coinsPopUp().Open(coins, static_cast<int>(rewardDescType));
}

void CallbacksController::Pay(int coins, AdManager::RewardDescType rewardDescType,
                              AdManager::RewardType rewardType) {
    if (instance) {
        instance->AddCoins(coins, rewardDescType, rewardType);
        return;
    }
    // A static method has no component to ask for its engine, so the current one is used.
    Engine& engine = Engine::Current();
    engine.log().Write("CallbacksController: none in this run; " + std::to_string(coins) +
                       " coins stored without the pop-up");
    SavedKeys::Add(SavedKeys::totalMoney, coins);
}

void CallbacksController::VideoRewardCallback(bool isRewarded) {
    if (!isRewarded) return;
    AdManager* ads = AdManager::instance.get();
    if (!ads) return;
    // Only Coins changes the balance here, by VideoRewardCoins as it stands when the answer comes.
    switch (ads->VideoRewardType) {
        case AdManager::RewardType::Coins:
            AddCoins(ads->VideoRewardCoins, AdManager::RewardDescType::WatchVideo,
                     AdManager::RewardType::Coins);
            break;
        case AdManager::RewardType::DoubleCoins:
            engine().log().Write("CallbacksController: double coins rewarded");
            break;
        case AdManager::RewardType::Resume:
            engine().log().Write("CallbacksController: resume rewarded");
            break;
        default:
            break;
    }
}

VX_REFLECT(CallbacksController) {
    t.Static("instance", &CallbacksController::instance);
}

}  // namespace vx
