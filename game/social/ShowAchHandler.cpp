/*
 * Start ties OnClick to the object's own button, and a click shows the achievements if an ad
 * manager exists.
 */
#include "game/social/ShowAchHandler.h"

#include "game/ads/AdManager.h"
#include "game/social/SocialPageSteps.h"

namespace vx {

void ShowAchHandler::Start() {
    SocialPageSteps::AttachClick(*this, "OnClick");
}

void ShowAchHandler::OnClick() {
    if (AdManager* ads = AdManager::instance.get()) ads->ShowAchievements();
}

VX_REFLECT(ShowAchHandler) {
    t.Method("OnClick", &ShowAchHandler::OnClick);
}

}  // namespace vx
