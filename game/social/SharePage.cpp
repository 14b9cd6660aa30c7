/*
 * Open shows the page with its text, panel and delayed close button; ShareClick records the share,
 * asks the ad manager to share and pay, then closes. Other code reaches the page through the
 * static instance set in Awake. Awake must run before Open, because it measures the close button
 * and hides the page.
 */
#include "game/social/SharePage.h"

#include "game/ads/AdManager.h"
#include "game/menus/SavedKeys.h"
#include "game/social/SocialPageSteps.h"
#include "platform/ui/Text.h"

namespace vx {

void SharePage::Awake() {
    instance = this;
    if (CloseBtn) closeScale_ = CloseBtn->transform()->localScale();
    gameObject()->SetActive(false);
}

void SharePage::Open() {
    gameObject()->SetActive(true);
    if (AdManager* ads = AdManager::instance.get())
        SocialPageSteps::ShowText(Desc.get(), ads->ShareDesc);
    SocialPageSteps::SlideIn(PopUp.get());
    SocialPageSteps::PopIn(CloseBtn.get(), closeScale_, kCloseButtonDelay);
}

void SharePage::ShareClick() {
    // The flag is stored on the press, whatever becomes of the share.
    SavedKeys::Set(SavedKeys::IsFBShared, std::string(SavedKeys::kTrue));
    if (AdManager* ads = AdManager::instance.get()) {
        ads->FacebookShare(0);
        // A configured amount of zero or less schedules no reward. The ad manager holds the delay,
        // so the page can close at once.
        if (ads->ShareCoins > 0)
            ads->AddCoinsWithDelay(kRewardDelay, ads->ShareCoins,
                                   AdManager::RewardDescType::Sharing);
    }
    Close();
}

void SharePage::Close() {
    gameObject()->SetActive(false);
}

VX_REFLECT(SharePage) {
    t.Static("instance", &SharePage::instance);
    t.Field("PopUp", &SharePage::PopUp);
    t.Field("CloseBtn", &SharePage::CloseBtn);
    t.Field("Desc", &SharePage::Desc);
    t.Method("Open", &SharePage::Open);
    t.Method("ShareClick", &SharePage::ShareClick);
    t.Method("Close", &SharePage::Close);
}

}  // namespace vx
