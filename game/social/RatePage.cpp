/*
 * Runs the rate prompt and tells its listeners when the player answers. Open resets the page,
 * StarClick offers one of two buttons, and either button stores IsRated, raises the success
 * callbacks and closes the page. The callback list is static, so listeners can register without a
 * page and stay registered when one goes.
 */
#include "game/social/RatePage.h"

#include <algorithm>

#include "game/ads/AdManager.h"
#include "game/menus/MenuSteps.h"
#include "game/menus/SavedKeys.h"
#include "game/social/SocialPageSteps.h"
#include "platform/services/Services.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Text.h"

namespace vx {

void RatePage::AddRateSuccess(const Object* owner, std::function<void()> call) {
    RemoveRateSuccess(owner);
    RateSuccessCallBack.push_back({owner, std::move(call)});
}

void RatePage::RemoveRateSuccess(const Object* owner) {
    std::erase_if(RateSuccessCallBack,
                  [owner](const SuccessCallback& c) { return c.owner == owner; });
}

void RatePage::RaiseRateSuccess() {
    // A callback may add or remove entries: the list is walked as it was when raised.
    const std::vector<SuccessCallback> raised = RateSuccessCallBack;
    for (const auto& c : raised)
        if (c.call) c.call();
}

void RatePage::Awake() {
    instance = this;
    gameObject()->SetActive(false);
}

void RatePage::Open() {
    gameObject()->SetActive(true);
    // Stars from an earlier opening are cleared, and both buttons stay hidden until StarClick has
    // a count to choose by.
    for (const auto& star : FillStars) MenuSteps::SetActive(star, false);
    MenuSteps::SetActive(RateBtn, false);
    MenuSteps::SetActive(ThankYouBtn, false);
    if (AdManager* ads = AdManager::instance.get())
        SocialPageSteps::ShowText(Desc.get(), ads->RateDesc);
    SocialPageSteps::SlideIn(PopUp.get());
}

void RatePage::StarClick(int StarCount) {
    MenuSteps::SetActive(RateBtn, false);
    MenuSteps::SetActive(ThankYouBtn, false);
    // Stars from StarCount on keep what they show: five and then two leave five lit.
    const int lit = std::clamp(StarCount, 0, static_cast<int>(FillStars.size()));
    // The clamped count cannot index past the stars that are set; the choice of button below uses
    // StarCount as it came.
    for (int i = 0; i < lit; ++i) MenuSteps::SetActive(FillStars[static_cast<size_t>(i)], true);
    // Of five stars, a tap on 3 lights three and offers the thank-you; 4 reaches kStoreStars and
    // offers the store.
    MenuSteps::SetActive(StarCount >= kStoreStars ? RateBtn : ThankYouBtn, true);
}

void RatePage::RateClick() {
    // Stored before the callbacks, so a listener that reads IsRated finds it set.
    SavedKeys::Set(SavedKeys::IsRated, std::string(SavedKeys::kTrue));
    // Whether the store opens or not, the rating counts and the reward is paid.
    Services::Of(engine()).urls().Open(SocialPageSteps::StoreLink());
    if (AdManager* ads = AdManager::instance.get(); ads && ads->RateCoins > 0)
        ads->AddCoinsWithDelay(kRewardDelay, ads->RateCoins, AdManager::RewardDescType::Rating);
    RaiseRateSuccess();
    Close();
}

void RatePage::ThankYouClick() {
    // Ends as RateClick does, but without the store or the coins.
    SavedKeys::Set(SavedKeys::IsRated, std::string(SavedKeys::kTrue));
    RaiseRateSuccess();
    Close();
}

void RatePage::Close() {
    gameObject()->SetActive(false);
}

VX_REFLECT(RatePage) {
    t.Static("instance", &RatePage::instance);
    t.Field("PopUp", &RatePage::PopUp);
    t.Field("FillStars", &RatePage::FillStars);
    t.Field("RateBtn", &RatePage::RateBtn);
    t.Field("ThankYouBtn", &RatePage::ThankYouBtn);
    t.Field("Desc", &RatePage::Desc);
    t.Method("Open", &RatePage::Open);
    t.Method("StarClick", &RatePage::StarClick);
    t.Method("RateClick", &RatePage::RateClick);
    t.Method("ThankYouClick", &RatePage::ThankYouClick);
    t.Method("Close", &RatePage::Close);
    // The list belongs to no page, so closing or losing one does not empty it; the reset has to.
    t.OnReset([] { RatePage::RateSuccessCallBack.clear(); });
}

}  // namespace vx
