/*
 * Exposes the two fields that ButtonEventCaller reads on a press.
 */
#include "game/ui/ClaimButton.h"

namespace vx {

VX_REFLECT(ClaimButton) {
    t.Field("MethodToCall", &ClaimButton::MethodToCall);
    t.Field("messageToOther", &ClaimButton::messageToOther);
}

}  // namespace vx
