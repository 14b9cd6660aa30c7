#include "apps/vantorix/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "game/play/GameManager.h"
#include "game/play/HelicopterManager.h"
#include "game/weapons/InputControllerMobile.h"
#include "game/weapons/RotationController.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchZone.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"

namespace vx {

namespace {

// Card and pop-up buttons the pilot presses, by the operation their click calls.
const char* const kDialogMethods[] = {"ContinueGame",
                                      "ContinueGameAfterIntroducing",
                                      "ContinueGameAfterTutoril",
                                      "ContinueLauncherTutorial",
                                      "ConrinueLevel4",
                                      "ShowHealthTutorial",
                                      "DisableAllHelps"};

constexpr float kRad2Deg = 57.29578f;
constexpr float kFireWithinDeg = 1.2f;
constexpr float kKeepFiringWithinDeg = 2.5f;
constexpr float kMaxDragPerFrame = 30.0f;

bool Usable(const Button* b) {
    return b && b->isActiveAndEnabled() && b->IsInteractable();
}

bool Calls(const std::vector<Binding>& list, const std::string& method) {
    for (const auto& b : list)
        if (b.method == method) return true;
    return false;
}

}  // namespace

Autopilot::Autopilot(Engine& engine) : engine_(engine) {}

std::vector<std::string> Autopilot::TakeEvents() {
    std::vector<std::string> out;
    out.swap(events_);
    return out;
}

Button* Autopilot::FindButton(const std::string& method, bool pointerDown) const {
    for (Button* b : engine_.FindObjectsOfType<Button>())
        if (Usable(b) && Calls(pointerDown ? b->onPointerDown : b->onClick, method)) return b;
    return nullptr;
}

void Autopilot::PressDialogButtons() {
    if (engine_.time() < nextButtonAt_) return;
    auto* ui = engine_.system<UISystem>();
    if (!ui) return;
    for (const char* m : kDialogMethods) {
        if (Button* b = FindButton(m, false)) {
            ui->Click(b->gameObject());
            ++stats_.buttonClicks;
            events_.push_back(std::string("press ") + m);
            nextButtonAt_ = engine_.time() + 0.5;
            return;
        }
    }
}

GameObject* Autopilot::Muzzle() const {
    GameManager* gm = GameManager::_instance.get();
    if (gm && gm->mainHelicopter)
        if (auto* rc = gm->mainHelicopter->GetComponentInChildren<RotationController>(true))
            if (GameObject* bp = rc->bulletPoint.get()) return bp;
    Camera* cam = Camera::main();
    return cam ? cam->gameObject() : nullptr;
}

GameObject* Autopilot::PickTarget() const {
    GameObject* muzzle = Muzzle();
    if (!muzzle) return nullptr;
    Transform* m = muzzle->transform();
    GameObject* best = nullptr;
    float bestAngle = 1e9f;
    for (GameObject* e : engine_.FindGameObjectsWithTag("Enemy")) {
        if (std::find(skipped_.begin(), skipped_.end(), Ref<GameObject>(e)) != skipped_.end())
            continue;
        const Vector3 d = m->InverseTransformDirection(e->transform()->position() - m->position());
        if (d.z <= 0.1f) continue;  // behind the gunner
        const float angle = std::atan2(std::sqrt(d.x * d.x + d.y * d.y), d.z) * kRad2Deg;
        if (angle < bestAngle) {
            bestAngle = angle;
            best = e;
        }
    }
    return best;
}

void Autopilot::ReleaseTouch() {
    if (!touching_) return;
    if (auto* input = engine_.system<InputSystem>()) input->TouchUp(touchId_, touchPos_);
    touching_ = false;
}

bool Autopilot::Aim(GameObject* target) {
    GameObject* muzzle = Muzzle();
    auto* input = engine_.system<InputSystem>();
    TouchZone* zone = engine_.FindObjectOfType<TouchZone>();
    if (!muzzle || !input || !zone) return false;
    Transform* m = muzzle->transform();
    const Vector3 d = m->InverseTransformDirection(target->transform()->position() - m->position());
    const float yawErr = std::atan2(d.x, d.z) * kRad2Deg;
    const float pitchErr = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRad2Deg;

    // Pixels per degree as the rig maps drags (a player knows their own sensitivity): a drag
    // right turns right, a drag down aims up.
    float perPixel = 0.06f;
    if (auto* icm = zone->gameObject()->GetComponent<InputControllerMobile>();
        icm && icm->RController)
        perPixel = icm->TouchSensMult * icm->RController->sensitivityX *
                   icm->RController->sensitivityXMult;
    else if (GameManager* gm = GameManager::_instance.get(); gm && gm->mainHelicopter)
        if (auto* rc = gm->mainHelicopter->GetComponentInChildren<RotationController>(true))
            perPixel = 0.05f * rc->sensitivityX * rc->sensitivityXMult;
    if (perPixel <= 1e-4f) perPixel = 0.06f;
    gainX_ = 1.0f / perPixel;
    gainY_ = -1.0f / perPixel;
    // Stuck on a target the rig cannot reach (yaw stops): try another one.
    const float err0 = std::max(std::fabs(yawErr), std::fabs(pitchErr));
    if (err0 < bestErr_ - 0.2f) {
        bestErr_ = err0;
        stuckSince_ = engine_.time();
    } else if (engine_.time() - stuckSince_ > 2.0) {
        skipped_.push_back(target);
        target_ = nullptr;
        bestErr_ = 1e9f;
        stuckSince_ = engine_.time();
        return false;
    }
    lastYawErr_ = yawErr;
    lastPitchErr_ = pitchErr;

    const Rect r = zone->Describe();
    const Vector2 centre(r.x + r.width / 2, r.y + r.height / 2);
    if (!touching_) {
        touchStart_ = touchPos_ = centre;
        input->TouchDown(touchId_, touchPos_);
        touching_ = true;
        lastDrag_ = Vector2();
        return std::fabs(yawErr) < kFireWithinDeg && std::fabs(pitchErr) < kFireWithinDeg;
    }
    // A part of the error per frame: the rig eases a third of the way each frame.
    Vector2 drag(std::clamp(yawErr * gainX_ * 0.2f, -kMaxDragPerFrame, kMaxDragPerFrame),
                 std::clamp(pitchErr * gainY_ * 0.2f, -kMaxDragPerFrame, kMaxDragPerFrame));
    const Vector2 next = touchPos_ + drag;
    if (!r.Contains(next)) {
        // Lift and put the finger down again in the middle of the zone.
        ReleaseTouch();
        lastDrag_ = Vector2();
    } else if (drag.sqrMagnitude() > 0.01f) {
        touchPos_ = next;
        input->TouchMove(touchId_, touchPos_);
        lastDrag_ = drag;
    }
    const float err = std::max(std::fabs(yawErr), std::fabs(pitchErr));
    return err < (firing_ ? kKeepFiringWithinDeg : kFireWithinDeg);
}

void Autopilot::SetFiring(bool on) {
    if (on == firing_) return;
    auto* ui = engine_.system<UISystem>();
    if (!ui) return;
    if (on) {
        Button* b = FindButton("Shoot", true);
        if (!b) return;
        fireButton_ = b->gameObject();
        ui->Press(b->gameObject());
        ++stats_.firePresses;
        events_.push_back("fire");
    } else if (fireButton_) {
        ui->Release(fireButton_.get());
        events_.push_back("cease fire");
    }
    firing_ = on;
}

void Autopilot::Tick() {
    PressDialogButtons();
    GameManager* gm = GameManager::_instance.get();
    HelicopterManager* hm = HelicopterManager::_instance.get();
    const bool fighting = gm && hm && gm->currentArea > 0 && !hm->enabled() &&
                          !GameManager::isLevelComplete && gm->playerHealth > 0;
    if (!fighting) {
        SetFiring(false);
        ReleaseTouch();
        skipped_.clear();
        return;
    }
    if (Button* launcher = FindButton("ChangeGun", false);
        launcher && !holdFire_ && stats_.launcherSwitches < gm->currentArea) {
        engine_.system<UISystem>()->Click(launcher->gameObject());
        ++stats_.launcherSwitches;
        events_.push_back("launcher");
    }
    if (engine_.time() >= nextZoomAt_) {
        if (Button* zoom = FindButton("CheckZoom", false)) {
            engine_.system<UISystem>()->Click(zoom->gameObject());
            ++stats_.zooms;
            events_.push_back("zoom");
        }
        nextZoomAt_ = engine_.time() + 6.0 + engine_.random().Range(0.0f, 6.0f);
    }
    if (!target_ || !target_->activeInHierarchy()) {
        target_ = PickTarget();
        bestErr_ = 1e9f;
        stuckSince_ = engine_.time();
    }
    if (!target_) {
        SetFiring(false);
        return;
    }
    const bool onTarget = Aim(target_.get());
    SetFiring(onTarget && !holdFire_);
}

}  // namespace vx
