/*
 * Start ties OnClick to the object's own button, and a click shows the leaderboards if an ad
 * manager exists.
 */
#include "game/social/ShowLBHandler.h"

#include "game/ads/AdManager.h"
#include "game/social/SocialPageSteps.h"

namespace vx {

void ShowLBHandler::Start() {
    SocialPageSteps::AttachClick(*this, "OnClick");
}

void ShowLBHandler::OnClick() {
    if (AdManager* ads = AdManager::instance.get()) ads->ShowLeaderBoards();
}

VX_REFLECT(ShowLBHandler) {
    t.Method("OnClick", &ShowLBHandler::OnClick);
}

}  // namespace vx
