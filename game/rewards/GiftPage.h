#pragma once
#include <string>

#include "platform/core/Core.h"

namespace vx {

class Text;

// The level-complete screen's free-gift pop-up: slides in when shown and pays a random handful
// of coins for the gift the free-gift clock has won.
class GiftPage : public Component {
  public:
    Ref<Text> giftText;
    int randomCoins = 0;

    // A draw is a whole number in [kLeastDraw, kMostDraw]; the gift is the draw times
    // kCoinsPerDraw.
    static constexpr int kLeastDraw = 10;
    static constexpr int kMostDraw = 39;
    static constexpr int kCoinsPerDraw = 5;
    static constexpr float kSlideTime = 0.8f;
    static constexpr float kClosedY = 700;

    void Start() override;

    void OpenPopUp();
    void GiveRandomGift();
    void ClaimReward();
    void ClosePopUp();

    // Slid in (or sliding in) and not closed since.
    bool isOpen() const { return open_; }
    static std::string GiftText(int coins);

  private:
    bool open_ = false;
};

}  // namespace vx
