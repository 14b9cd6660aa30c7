/*
 * Press handlers do not pay directly: they schedule a reward method by name with Invoke, and that
 * method adds to the saved count and swaps the button for its finished twin. The video button
 * instead pays from the ad manager's callback. The close button follows the same timed pattern,
 * appearing only when the scheduled CloseBtnEnable runs. Names passed to Invoke match those
 * registered in the reflection block at the end.
 */
#include "game/social/RrecruitFriends.h"

#include "game/ads/AdManager.h"
#include "game/menus/MenuHandler.h"
#include "game/menus/MenuSteps.h"
#include "game/menus/SavedKeys.h"
#include "game/social/SocialPageSteps.h"

namespace vx {

void RrecruitFriends::Awake() {
    // The messenger-share state is only ever kept as it is; the page does not read it.
    if (SavedKeys::Is(SavedKeys::whatsappshare, SavedKeys::kFalse))
        SavedKeys::Set(SavedKeys::whatsappshare, std::string(SavedKeys::kFalse));
    // Read before the delayed pop-in shrinks the button to nothing; with no button, closeScale_
    // stays at one.
    if (closeBtn) closeScale_ = closeBtn->transform()->localScale();
    Invoke("CloseBtnEnable", kCloseButtonDelay);
}

void RrecruitFriends::CloseBtnEnable() {
    // Invoke has already waited the three seconds, so the pop-in itself gets no delay.
    SocialPageSteps::PopIn(closeBtn.get(), closeScale_, 0);
}

void RrecruitFriends::WhatsappBtnClicked() {
    // Each press pays on its own: two quick presses pay twice.
    Invoke("OnWhatsappShared", kShareRewardDelay);
}

void RrecruitFriends::FacebookBtnClicked() {
    // Only the share call depends on the ad manager; the reward below is scheduled either way.
    if (AdManager* ads = AdManager::instance.get()) ads->FacebookShare(0);
    Invoke("OnFacebookShared", kShareRewardDelay);
}

void RrecruitFriends::OnWhatsappShared() {
    SocialPageSteps::AddTo(SavedKeys::NoOfEnergies, kMessengerEnergy);
    MenuSteps::SetActive(whatsappBtn, false);
    MenuSteps::SetActive(whatsappSharedBtn, true);
}

void RrecruitFriends::OnFacebookShared() {
    SocialPageSteps::AddTo(SavedKeys::totalMoney, kSocialCoins);
    MenuSteps::SetActive(facebookBtn, false);
    MenuSteps::SetActive(facebookSharedBtn, true);
}

void RrecruitFriends::WatchVideoBtnClicked() {
    AdManager* ads = AdManager::instance.get();
    // Without an ad manager no video can start, so the press pays nothing.
    if (!ads) return;
    // The coins are stored even when the page has gone by the time the video ends.
    ads->ShowRewardVideoWithCallback([](bool watched) {
        // The callback captures nothing from the page, which lets it run after the page is gone. A
        // video not watched pays nothing.
        if (watched) SocialPageSteps::AddTo(SavedKeys::totalMoney, kVideoCoins);
    });
}

void RrecruitFriends::CloseBtnClicked() {
    gameObject()->SetActive(false);
    // The page hides first, so closing works even when no menu handler exists to bring the menu
    // back.
    if (MenuHandler* menu = MenuHandler::instance.get()) {
        MenuSteps::SetActive(menu->storeCharacter, false);
        MenuSteps::SetActive(menu->menuPage, true);
    }
}

VX_REFLECT(RrecruitFriends) {
    t.Field("whatsappBtn", &RrecruitFriends::whatsappBtn);
    t.Field("facebookBtn", &RrecruitFriends::facebookBtn);
    t.Field("whatsappSharedBtn", &RrecruitFriends::whatsappSharedBtn);
    t.Field("facebookSharedBtn", &RrecruitFriends::facebookSharedBtn);
    t.Static("whatsappSharePrefs", &RrecruitFriends::whatsappSharePrefs,
             std::string("whatsappshare"));
    t.Field("closeBtn", &RrecruitFriends::closeBtn);
    t.Method("CloseBtnEnable", &RrecruitFriends::CloseBtnEnable);
    t.Method("WhatsappBtnClicked", &RrecruitFriends::WhatsappBtnClicked);
    t.Method("FacebookBtnClicked", &RrecruitFriends::FacebookBtnClicked);
    t.Method("OnWhatsappShared", &RrecruitFriends::OnWhatsappShared);
    t.Method("OnFacebookShared", &RrecruitFriends::OnFacebookShared);
    t.Method("WatchVideoBtnClicked", &RrecruitFriends::WatchVideoBtnClicked);
    t.Method("CloseBtnClicked", &RrecruitFriends::CloseBtnClicked);
}

}  // namespace vx
