#include "game/weapons/FPSInputController.h"

#include "game/weapons/InputControllerMobile.h"

namespace vx {

void FPSInputController::Start() {
    hideZoomer = false;
    engine().SetTargetFrameRate(InputControllerMobile::kFrameRate);
    Engine& e = engine();
    mobileControlls = e.Find("MobileControlls");
    playerN = e.Find("PlayerN");
    gunView = e.Find("GunView");
    // The kit's gun handler is not part of this game, so its touch buttons have no receiver.
}

VX_REFLECT(FPSInputController) {
    t.Static("hideZoomer", &FPSInputController::hideZoomer);
    t.Field("mobileControlls", &FPSInputController::mobileControlls);
    t.Field("playerN", &FPSInputController::playerN);
    t.Field("gunView", &FPSInputController::gunView);
}

}  // namespace vx
