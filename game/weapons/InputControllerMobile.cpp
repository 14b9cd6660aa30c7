#include "game/weapons/InputControllerMobile.h"

#include "game/weapons/RotationController.h"
#include "platform/input/TouchZone.h"

namespace vx {

void InputControllerMobile::Awake() {
    if (auto* rc = GetComponent<RotationController>()) RController = rc;
}

void InputControllerMobile::Start() {
    if (!RController)
        if (auto* rc = GetComponent<RotationController>()) RController = rc;
    engine().SetTargetFrameRate(kFrameRate);
}

void InputControllerMobile::Update() {
    // Zero unless a finger went down inside the zone; a drag from elsewhere never aims.
    const Vector2 drag = touchAim ? touchAim->GetDrag() : Vector2{};
    aimdir = drag;
    if (!RController) return;
    // A disabled rig gets no input, so re-enabling it (or running it before this component in
    // a frame) never replays a drag made while it was off.
    if (RController->isActiveAndEnabled())
        RController->Aim(Vector2{drag.x, -drag.y} * TouchSensMult);
    else
        RController->Aim({});
}

void InputControllerMobile::OnDisable() {
    if (RController) RController->Aim({});
}

VX_REFLECT(InputControllerMobile) {
    t.Field("RController", &InputControllerMobile::RController);
    t.Field("touchAim", &InputControllerMobile::touchAim);
    t.Field("touchShoot", &InputControllerMobile::touchShoot);
    t.Field("touchZoom", &InputControllerMobile::touchZoom);
    t.Field("touchJump", &InputControllerMobile::touchJump);
    t.Field("touchSwitch", &InputControllerMobile::touchSwitch);
    t.Field("ImgButton", &InputControllerMobile::ImgButton);
    t.Field("TouchSensMult", &InputControllerMobile::TouchSensMult);
    t.Field("aimdir", &InputControllerMobile::aimdir);
}

}  // namespace vx
