/*
 * Forwards Start to the ad service's Initialize; it keeps no state and checks no result.
 */
#include "game/ads/InitializePlaymakerAds.h"

#include "platform/services/AdService.h"
#include "platform/services/Services.h"

namespace vx {

void InitializePlaymakerAds::Start() {
    Services::Of(engine()).ads().Initialize();
}

VX_REFLECT(InitializePlaymakerAds) {}

}  // namespace vx
