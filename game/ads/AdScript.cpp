/*
 * Passes every enable straight to the ad service's interstitial call, with no delay or limit.
 */
#include "game/ads/AdScript.h"

#include "platform/services/AdService.h"
#include "platform/services/Services.h"

namespace vx {

void AdScript::OnEnable() {
    Services::Of(engine()).ads().ShowInterstitial();
}

VX_REFLECT(AdScript) {}

}  // namespace vx
