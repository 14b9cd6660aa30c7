/*
 * Slides a gift pop-up in and out and pays coins for a won gift. Start opens it the first time,
 * and FreeGiftTimer calls OpenPopUp again when isOpen is false. ClaimReward depends on the static
 * FreeGiftWon flag shared with that clock.
 */
#include "game/rewards/GiftPage.h"

#include "game/ads/CallbacksController.h"
#include "game/menus/SavedKeys.h"
#include "game/play/LevelComplete.h"
#include "game/rewards/FreeGiftTimer.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Text.h"

namespace vx {

void GiftPage::Start() {
    OpenPopUp();
}

void GiftPage::OpenPopUp() {
    // Ends a slide still in progress, so that opening and closing do not pull the object two ways.
    Tweener::Stop(gameObject());
    Vector3 to = transform()->localPosition();
    to.y = 0;
    Tweener::MoveTo(gameObject(), to,
                    TweenOptions{}.Duration(kSlideTime).Ease(EaseType::easeOutExpo).Local());
    open_ = true;
}

void GiftPage::ClosePopUp() {
    Tweener::Stop(gameObject());
    // Closing reads and moves in world space, while OpenPopUp uses local space; in each, the start
    // position and the tween options must agree.
    Vector3 to = transform()->position();
    to.y = kClosedY;
    Tweener::MoveTo(gameObject(), to,
                    TweenOptions{}.Duration(kSlideTime).Ease(EaseType::easeOutExpo));
    open_ = false;
}

std::string GiftPage::GiftText(int coins) {
    return "Congratulations! \n You Earned \n" + std::to_string(coins) +
           " Free Coins \n (keep playing to earn free coins \n every 10 minutes)";
}

void GiftPage::GiveRandomGift() {
    // Range leaves out its upper end, hence the + 1. Gifts run from 10 * 5 = 50 to 39 * 5 = 195
    // coins.
    randomCoins = engine().random().Range(kLeastDraw, kMostDraw + 1);
    const int coins = randomCoins * kCoinsPerDraw;
    SavedKeys::Add(SavedKeys::totalMoney, coins);
    if (giftText) giftText->text = GiftText(coins);
}

void GiftPage::ClaimReward() {
    // Only a won gift pays, and it is taken before paying: a second tap finds none.
    if (!FreeGiftTimer::FreeGiftWon) {
        ClosePopUp();
        return;
    }
    FreeGiftTimer::FreeGiftWon = false;
    GiveRandomGift();
    ClosePopUp();
    if (LevelComplete* screen = LevelComplete::_instance.get(); screen && screen->totalMoneyTxt)
        screen->totalMoneyTxt->text = std::to_string(SavedKeys::Get(SavedKeys::totalMoney));
}

VX_REFLECT(GiftPage) {
    t.Field("giftText", &GiftPage::giftText);
    t.Field("randomCoins", &GiftPage::randomCoins);
    t.Method("OpenPopUp", &GiftPage::OpenPopUp);
    t.Method("GiveRandomGift", &GiftPage::GiveRandomGift);
    t.Method("ClaimReward", &GiftPage::ClaimReward);
    t.Method("ClosePopUp", &GiftPage::ClosePopUp);
}

}  // namespace vx
