#pragma once
#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace vx {

// The ad package's demonstration menu: one button per ad-manager call, with a coin count of
// its own ("MyCoins"). Not part of the game's scenes.
class MenuSample : public Component {
  public:
    Ref<Text> CoinsTxt;

    static constexpr int kVideoCoins = 1000;

    void Start() override;
    void PlayClick();
    void WatchVideo();
    void LBClick();
    void ACHClick();
    void MoreGamesClick();
    void FBLoginClick();
    void FBShareClick();
    void SubmitScore();
    void ShowAd();
    void ShowRewardVideoAd();
    // The ad network's own buttons.
    void NetworkLoadInterstitial();
    void NetworkShowInterstitial();
    void NetworkShowRewardVideo();
    void NetworkOther();

  private:
    void ShowCoins();
};

}  // namespace vx
