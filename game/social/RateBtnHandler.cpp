/*
 * Keeps a rate button pressable until the player has answered the rate prompt. Start attaches the
 * click only when IsRated is not yet stored; while enabled, the handler listens to RatePage, whose
 * success callback turns the button off.
 */
#include "game/social/RateBtnHandler.h"

#include "game/ads/AdManager.h"
#include "game/menus/SavedKeys.h"
#include "game/social/RatePage.h"
#include "game/social/SocialPageSteps.h"
#include "platform/ui/Button.h"

namespace vx {

void RateBtnHandler::OnEnable() {
    // RatePage walks a copy of its list, so this call can still come after OnDisable has removed
    // the entry; the Ref covers a handler that is gone by then.
    RatePage::AddRateSuccess(this, [self = Ref<RateBtnHandler>(this)] {
        if (self) self->OnRateSuccess();
    });
}

void RateBtnHandler::OnDisable() {
    RatePage::RemoveRateSuccess(this);
}

void RateBtnHandler::Start() {
    if (SavedKeys::Is(SavedKeys::IsRated, SavedKeys::kTrue)) {
        if (Button* button = SocialPageSteps::OwnButton(*this)) button->interactable = false;
        return;
    }
    if (Button* button = SocialPageSteps::AttachClick(*this, "OnClick"))
        button->interactable = true;
}

void RateBtnHandler::OnClick() {
    if (AdManager* ads = AdManager::instance.get()) ads->ShowRatePopUp();
}

void RateBtnHandler::OnRateSuccess() {
    if (auto* button = gameObject()->GetComponent<Button>()) button->interactable = false;
}

VX_REFLECT(RateBtnHandler) {
    t.Method("OnClick", &RateBtnHandler::OnClick);
    t.Method("OnRateSuccess", &RateBtnHandler::OnRateSuccess);
}

}  // namespace vx
