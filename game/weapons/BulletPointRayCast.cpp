/*
 * Casts a ray from the muzzle each frame and, in the two tutorials, shows or hides the fire and
 * zoom prompts by what it meets. The tutorial flags live in GameManager; the first shot, handled
 * in CurrentGunHandling::Shoot, sets them and so ends these prompts. A second chain runs on calls
 * from outside: ShowAfterShootHelp waits, ShowBulletsHelp pauses the game, and the two close
 * methods lead through the health prompt back to play.
 */
#include "game/weapons/BulletPointRayCast.h"

#include "game/play/GameManager.h"
#include "game/play/HUD.h"
#include "game/weapons/CamZoom.h"
#include "game/weapons/CurrentGunHandling.h"
#include "game/weapons/InputControllerMobile.h"
#include "game/weapons/RotationController.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"

namespace vx {

namespace {

// Prompts are optional in a scene, so an unset reference is skipped.
void Show(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

void Enable(const Ref<Image>& image) {
    if (image) image->SetEnabled(true);
}

// Looks on the rig object itself first, then among its children. The true argument includes
// inactive children, so a control on a switched-off part is still found.
template <class T>
T* OnRig(const Ref<GameObject>& rig) {
    if (!rig) return nullptr;
    if (auto* c = rig->GetComponent<T>()) return c;
    return rig->GetComponentInChildren<T>(true);
}

}  // namespace

void BulletPointRayCast::Start() {
    canStartHelp = false;
}

// The HUD object set on this component wins; without one, or if it carries no HUD, the current HUD
// is used.
HUD* BulletPointRayCast::Hud() const {
    if (hud)
        if (auto* h = hud->GetComponent<HUD>()) return h;
    return HUD::Current();
}

bool BulletPointRayCast::MainCameraZoomed() const {
    Camera* main = Camera::main();
    CamZoom* zoom = main ? main->GetComponent<CamZoom>() : nullptr;
    return zoom && zoom->zooming;
}

// Looks at presses that began this frame, not at held fingers. On a screen 1920 wide, a press at x
// = 960 still counts as left and one at 961 does not.
bool BulletPointRayCast::LeftHalfPressed() const {
    auto* input = engine().system<InputSystem>();
    if (!input) return false;
    const float half = static_cast<float>(Screen::width()) / 2;
    for (const Vector2& p : input->PressesThisFrame())
        if (p.x <= half) return true;
    return false;
}

void BulletPointRayCast::Update() {
    RaycastHit hit;
    const bool hitAny =
        Physics::Raycast(transform()->position(), transform()->forward(), hit, kProbeLength);
    GameObject* seen = hitAny ? hit.gameObject() : nullptr;
    // The ray reports its nearest hit, so an enemy behind a wall does not count as on target.
    onTarget_ = seen && (seen->tag == "Enemy" || seen->tag == "Head");

    GameManager* gm = GameManager::_instance.get();
    // Prompts are updated on frames where the ray hits something. When it meets nothing within its
    // length they keep their last state, while onTarget_ still turns false.
    if (hitAny && gm) {
        HUD* h = Hud();
        const bool zoomed = MainCameraZoomed();
        // First tutorial: the fire prompt follows the aim until the first shot sets
        // firstShotCheck.
        if (GameManager::istutorial && !gm->firstShotCheck) {
            if (h) Enable(h->shootButton);
            Show(shootHelp, onTarget_);
        }
        // Second tutorial before zooming: the zoom prompt follows the aim while the fire prompt
        // stays up. Once the camera is zoomed, the next block takes over and the fire prompt
        // follows the aim instead. The first shot sets firstZoomCheck and ends both.
        if (GameManager::istutorial2 && !zoomed && !gm->firstZoomCheck) {
            if (h) Enable(h->zoomBtn);
            Show(swipeHelp, false);
            Show(shootHelp, true);
            Show(zoomHelp, onTarget_);
        }
        if (GameManager::istutorial2 && zoomed && !gm->firstZoomCheck) {
            if (h) Enable(h->shootButton);
            Show(shootHelp, onTarget_);
        }
    }
    // canStartHelp is not cleared here, so after CheckControls each new press on the left half
    // enables the controls again and hides the swipe prompt.
    if (canStartHelp && LeftHalfPressed()) {
        EnableControl();
        Show(swipeHelp, false);
    }
}

// Switches off the rotation alone; the touch component stays as it is. EnableControl switches on
// both.
void BulletPointRayCast::DisableControl() {
    if (auto* rc = OnRig<RotationController>(Helicopter)) rc->SetEnabled(false);
}

void BulletPointRayCast::EnableControl() {
    if (auto* touch = OnRig<InputControllerMobile>(Helicopter)) touch->SetEnabled(true);
    if (auto* rc = OnRig<RotationController>(Helicopter)) rc->SetEnabled(true);
}

// Switches the three button images on; none is switched off here.
void BulletPointRayCast::DisableButtons() {
    if (HUD* h = Hud()) {
        Enable(h->shootButton);
        Enable(h->zoomBtn);
        Enable(h->gunChangeButton);
    }
}

// Arms the left-half press test in Update, which then gives the player control.
void BulletPointRayCast::CheckControls() {
    Show(swipeHelp, true);
    canStartHelp = true;
}

void BulletPointRayCast::ShowAfterShootHelp() {
    Invoke("ShowBulletsHelp", kBulletsHelpDelay);
}

void BulletPointRayCast::ShowBulletsHelp() {
    DisableControl();
    // The weapon set above this object in the hierarchy is preferred to the one that registered
    // itself.
    CurrentGunHandling* guns = gameObject()->GetComponentInParent<CurrentGunHandling>();
    if (!guns) guns = CurrentGunHandling::instance.get();
    // Firing is stopped before the pause, so a fire button still held does not leave the gun
    // shooting behind the prompt.
    if (guns) guns->StopShoot();
    engine().SetTimeScale(0);
    Show(bulletsHelp, true);
}

void BulletPointRayCast::CloseBulletHelp() {
    // The scale of 1 does not last: ShowHealthHelp sets it back to 0 within this same call, so the
    // game stays paused from one prompt to the next.
    engine().SetTimeScale(1);
    Show(bulletsHelp, false);
    ShowHealthHelp();
}

void BulletPointRayCast::ShowHealthHelp() {
    engine().SetTimeScale(0);
    Show(healthHelp, true);
}

void BulletPointRayCast::CloseHealthHelp() {
    engine().SetTimeScale(1);
    Show(healthHelp, false);
    // Ends the chain by giving back the rotation that ShowBulletsHelp took away.
    EnableControl();
}

VX_REFLECT(BulletPointRayCast) {
    t.Field("Helicopter", &BulletPointRayCast::Helicopter);
    t.Field("hud", &BulletPointRayCast::hud);
    t.Field("swipeHelp", &BulletPointRayCast::swipeHelp);
    t.Field("shootHelp", &BulletPointRayCast::shootHelp);
    t.Field("zoomHelp", &BulletPointRayCast::zoomHelp);
    t.Field("bulletsHelp", &BulletPointRayCast::bulletsHelp);
    t.Field("healthHelp", &BulletPointRayCast::healthHelp);
    t.Field("canStartHelp", &BulletPointRayCast::canStartHelp);
    t.Method("DisableControl", &BulletPointRayCast::DisableControl);
    t.Method("EnableControl", &BulletPointRayCast::EnableControl);
    t.Method("DisableButtons", &BulletPointRayCast::DisableButtons);
    t.Method("CheckControls", &BulletPointRayCast::CheckControls);
    t.Method("ShowAfterShootHelp", &BulletPointRayCast::ShowAfterShootHelp);
    t.Method("ShowBulletsHelp", &BulletPointRayCast::ShowBulletsHelp);
    t.Method("CloseBulletHelp", &BulletPointRayCast::CloseBulletHelp);
    t.Method("ShowHealthHelp", &BulletPointRayCast::ShowHealthHelp);
    t.Method("CloseHealthHelp", &BulletPointRayCast::CloseHealthHelp);
}

}  // namespace vx
