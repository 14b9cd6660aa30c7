/*
 * Requests one interstitial from the ad service on start and keeps no state.
 */
#include "game/ads/loadinggameAD.h"

#include "platform/services/AdService.h"
#include "platform/services/Services.h"

namespace vx {

void loadinggameAD::Start() {
    Services::Of(engine()).ads().ShowInterstitial();
}

VX_REFLECT(loadinggameAD) {}

}  // namespace vx
