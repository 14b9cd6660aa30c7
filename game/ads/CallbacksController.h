#pragma once
#include "game/ads/AdManager.h"
#include "platform/core/Core.h"

namespace vx {

// Coin payments and the result of a coin reward video.
class CallbacksController : public Component {
  public:
    static inline Ref<CallbacksController> instance;

    void Awake() override;

    // Adds to "totalMoney", never past the largest stored number; every reward but the welcome
    // gift and a repeated video tells the player in the coins-added pop-up.
    void AddCoins(int coins, AdManager::RewardDescType rewardDescType,
                  AdManager::RewardType rewardType);
    void VideoRewardCallback(bool isRewarded);

    // AddCoins on the run's controller; without one the coins are still stored.
    static void Pay(int coins, AdManager::RewardDescType rewardDescType,
                    AdManager::RewardType rewardType);
    // `balance` + `coins`, held to 0 .. INT32_MAX.
    static int Saturated(int balance, int coins);
};

}  // namespace vx
