/*
 * Runs the welcome gift page from its opening to the first scene. The page hides itself in Awake
 * and stays reachable through the static instance; Open shows it, and a claim goes through
 * claimBtnClick. Each way through claimBtnClick ends in Close, which hides the page and asks the
 * ad manager, when there is one, to load the first scene, whether or not coins were paid.
 */
#include "game/rewards/WelcomeGiftPage.h"

#include "game/ads/AdManager.h"
#include "game/ads/CallbacksController.h"
#include "game/menus/MenuSteps.h"
#include "game/menus/SavedKeys.h"
#include "platform/core/Settings.h"
#include "platform/services/AdService.h"
#include "platform/services/Application.h"
#include "platform/services/Services.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace vx {

void WelcomeGiftPage::Awake() {
    instance = this;
    gameObject()->SetActive(false);
}

bool WelcomeGiftPage::IsShowing() {
    // The instance is tested first: with no page in the run the answer is simply false.
    return instance && instance->gameObject()->activeInHierarchy();
}

void WelcomeGiftPage::Open() {
    gameObject()->SetActive(true);
    // Without a pop-up object the page still shows, only with no slide.
    if (!PopUp) return;
    PopUp->transform()->SetLocalPosition(Vector3::zero());
    MenuSteps::SlideFrom(PopUp.get(), &Vector3::y, kSlideFromY, kSlideTime, 0, EaseType::spring);
}

void WelcomeGiftPage::claimBtnClick() {
    // Once per installation: the key goes in with the coins, so a second tap, or a page shown
    // again, pays nothing.
    if (SavedKeys::Has(SavedKeys::IsGotWelcomeGift.name)) {
        Close();
        return;
    }
    // Consent is recorded before the ad manager is looked up, so it stands even when no coins can
    // be paid.
    Services::Of(engine()).ads().SetConsent(true);
    AdManager* ads = AdManager::instance.get();
    if (!ads) {
        // The amount is the ad manager's: without one nothing is given, and nothing is used up.
        engine().log().Write("WelcomeGiftPage: no ad manager in this run; no welcome coins");
        Close();
        return;
    }
    SavedKeys::Set(SavedKeys::IsGotWelcomeGift, std::string(SavedKeys::kTrue));
    CallbacksController::Pay(ads->WelcomeGiftReward, AdManager::RewardDescType::WelcomeGift,
                             AdManager::RewardType::WelcomeGift);
    if (ClaimBtn) ClaimBtn->interactable = false;
    Close();
}

void WelcomeGiftPage::Close() {
    gameObject()->SetActive(false);
    if (AdManager* ads = AdManager::instance.get())
        ads->LoadFirstScene();
    else
        engine().log().Write("WelcomeGiftPage: AdManager.LoadFirstScene skipped: no ad manager");
}

void WelcomeGiftPage::QuitApp() {
    // Quitting stores nothing, so an unclaimed gift can still be claimed in a later run.
    Services::Of(engine()).application().Quit();
}

void WelcomeGiftPage::OpenPage(const std::string& setting, const std::string& what) {
    // The address is looked up in the settings by name; the second argument only words the log
    // line for an empty one.
    const std::string url = engine().settings().GetString(setting);
    if (url.empty()) {
        engine().log().Write("No address is set for the " + what + "; nothing opened");
        return;
    }
    Services::Of(engine()).urls().Open(url);
}

void WelcomeGiftPage::OpenTermsOfUse() {
    OpenPage("termsUrl", "terms of use");
}

void WelcomeGiftPage::OpenPrivacyPolicy() {
    OpenPage("privacyUrl", "privacy policy");
}

VX_REFLECT(WelcomeGiftPage) {
    t.Field("PopUp", &WelcomeGiftPage::PopUp);
    t.Field("ClaimBtn", &WelcomeGiftPage::ClaimBtn);
    t.Field("Desc", &WelcomeGiftPage::Desc);
    t.Static("instance", &WelcomeGiftPage::instance);
    t.Method("Open", &WelcomeGiftPage::Open);
    t.Method("claimBtnClick", &WelcomeGiftPage::claimBtnClick);
    t.Method("Close", &WelcomeGiftPage::Close);
    t.Method("QuitApp", &WelcomeGiftPage::QuitApp);
    t.Method("OpenTermsOfUse", &WelcomeGiftPage::OpenTermsOfUse);
    t.Method("OpenPrivacyPolicy", &WelcomeGiftPage::OpenPrivacyPolicy);
}

}  // namespace vx
