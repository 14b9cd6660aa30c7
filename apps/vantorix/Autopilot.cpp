/*
 * Plays the game through touches and button presses, one decision per Tick. A Tick gathers the
 * buttons, deals with dialogs and end screens, checks that the area is open, finds the rig, and
 * then keeps or picks a target, drags the aim toward it and works the fire button. The same tests
 * of reach, distance and sight serve to pick a target and to keep it. Touch, fire button, target
 * and timers persist between Ticks, and when there is nothing to fight StandDown releases both
 * finger and fire button.
 */
#include "apps/vantorix/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "game/enemies/DamageManager.h"
#include "game/play/GameManager.h"
#include "game/play/HelicopterManager.h"
#include "game/weapons/CamZoom.h"
#include "game/weapons/CurrentGunHandling.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Hit_Helicopter.h"
#include "game/weapons/Hit_Tank.h"
#include "game/weapons/InputControllerMobile.h"
#include "game/weapons/QX_Bullet.h"
#include "game/weapons/RotationController.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchZone.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"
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
// The ways on from a screen that ends a level: its main button, and the failed screen's hint.
const char* const kOnwardMethods[] = {"OnNext", "LoadTutorial2", "LevelSelectionAfterTutorial",
                                      "LoadGunSelection"};

constexpr float kRad2Deg = 57.2957795f;
// Kept clear of the rig's stops and pitch band: past the band the pitch snaps to its limit.
constexpr float kStopMargin = 1.0f;
// Shots must start this much beyond the short ray's reach.
constexpr float kReachMargin = 0.5f;
constexpr double kButtonPause = 0.5;
constexpr double kReactionTime = 0.5;
constexpr double kSwitchPause = 0.2;
// How often the pilot looks for a button that is not offered.
constexpr double kLookAgain = 0.1;
// A shot's look-ahead when its template says nothing else.
constexpr float kDefaultShortRay = 20.0f;

bool Calls(const std::vector<Binding>& list, const std::string& method) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Binding& b) { return b.method == method; });
}

// Yaw and pitch in degrees, with +z as zero, yaw growing toward +x and pitch toward +y: (1, 0, 1)
// gives yaw 45 and pitch 0, (0, 1, 1) gives yaw 0 and pitch 45.
Vector2 Angles(Vector3 d) {
    return {std::atan2(d.x, d.z) * kRad2Deg,
            std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRad2Deg};
}

// What the pilot shoots at: zombies by their body, machines by their hit zone's object.
const char* const kTargetTags[] = {"Enemy", "HelicopterAi", "TankAi"};

bool IsMachine(const GameObject* target) {
    return target && (target->tag == "HelicopterAi" || target->tag == "TankAi");
}

Collider* BodyOf(GameObject* target) {
    return target ? target->GetComponent<Collider>() : nullptr;
}

// The machine's health as its hit zone counts it down; -1 without a zone.
int MachineHealth(GameObject* machine) {
    if (auto* heli = machine->GetComponent<Hit_Helicopter>()) return heli->objectHealth;
    if (auto* tank = machine->GetComponent<Hit_Tank>()) return tank->objectHealth;
    return -1;
}

// Alive and countable: the kill ray disables the body it counts, and a record without hit
// points is about to turn into a dead body. A machine lives while its zone has health left.
bool Alive(GameObject* target) {
    if (!target || !target->activeInHierarchy()) return false;
    Collider* body = BodyOf(target);
    if (!body || !body->enabled()) return false;
    if (IsMachine(target)) return MachineHealth(target) > 0;
    auto* record = target->GetComponent<DamageManager>();
    // A target without a DamageManager has no hit points to ask for, so its enabled body is
    // enough.
    return !record || record->hp > 0;
}

// The object a ray met belongs to `target`: itself, or a part of it.
bool PartOf(const GameObject* hit, const GameObject* target) {
    for (const GameObject* g = hit; g; g = g->parent())
        if (g == target) return true;
    return false;
}

CurrentGunHandling* WeaponSet() {
    return CurrentGunHandling::instance.get();
}

}  // namespace

Autopilot::Autopilot(Engine& engine) : engine_(engine) {}

// Holding fire releases the button at once instead of waiting for the next Tick.
void Autopilot::SetHoldFire(bool hold) {
    holdFire_ = hold;
    if (hold) SetFiring(false);
}

std::vector<std::string> Autopilot::TakeEvents() {
    std::vector<std::string> out;
    // The swap leaves events_ empty, so each phrase is handed out once.
    out.swap(events_);
    return out;
}

// ---------------------------------------------------------------- widgets

bool Autopilot::Reachable(const Button* button) const {
    auto* ui = engine_.system<UISystem>();
    if (!ui || !button || !button->IsInteractable()) return false;
    const auto* rect = button->gameObject()->GetComponent<UIRect>();
    if (!rect) return false;
    // The ray must come back with this very button as handler; an interactable button with a panel
    // over its centre is not reachable.
    return ui->Raycast(rect->ScreenRect().center()).handler == button;
}

// Searches the list that LookAtScreen gathered and returns the first reachable match, so with
// several candidates the list's order decides.
Button* Autopilot::FindButton(const std::string& method, bool pointerDown) const {
    for (Button* b : buttons_)
        if (Calls(pointerDown ? b->onPointerDown : b->onClick, method) && Reachable(b)) return b;
    return nullptr;
}

void Autopilot::Click(Button* button, const std::string& event) {
    auto* ui = engine_.system<UISystem>();
    // A click the UI does not take is neither counted nor told.
    if (!ui || !ui->Click(button->gameObject())) return;
    ++stats_.buttonClicks;
    events_.push_back(event);
}

void Autopilot::PressDialogButtons() {
    if (engine_.unscaledTime() < nextButtonAt_) return;
    for (const char* m : kDialogMethods) {
        if (Button* b = FindButton(m, false)) {
            Click(b, "presses " + b->gameObject()->Path());
            // One press per pause: the next card is looked for half a second later, even if this
            // click was not taken.
            nextButtonAt_ = engine_.unscaledTime() + kButtonPause;
            return;
        }
    }
}

void Autopilot::PressOn() {
    Button* onward = nullptr;
    // The order of kOnwardMethods is the priority when several ways on are offered together.
    for (const char* m : kOnwardMethods)
        if ((onward = FindButton(m, false))) break;
    if (!onward) {
        readingButton_ = nullptr;
        return;
    }
    // The reading time belongs to one button. It starts again when a different button takes its
    // place or when none was reachable in between: a button first seen at 10.0 s is pressed on the
    // first Tick from 13.0 s on.
    if (readingButton_.get() != onward->gameObject()) {
        readingButton_ = onward->gameObject();
        readingSince_ = engine_.unscaledTime();
    }
    if (engine_.unscaledTime() - readingSince_ < kReadTime) return;
    Click(onward, "presses " + onward->gameObject()->Path());
    // If the screen stays up after the click, it is read for the full time again before the next
    // press.
    readingButton_ = nullptr;
}

// ---------------------------------------------------------------- rig

bool Autopilot::FindRig(Rig& rig) const {
    GameManager* gm = GameManager::_instance.get();
    if (!gm || !gm->mainHelicopter) return false;
    rig.rotation = gm->mainHelicopter->GetComponentInChildren<RotationController>(true);
    if (!rig.rotation || !rig.rotation->isActiveAndEnabled()) return false;
    rig.input = rig.rotation->gameObject()->GetComponent<InputControllerMobile>();
    // The controller beside the rig's RotationController goes first; the search through the whole
    // scene is the fallback.
    if (!rig.input) rig.input = engine_.FindObjectOfType<InputControllerMobile>();
    if (!rig.input || !rig.input->touchAim || !rig.input->touchAim->isActiveAndEnabled())
        return false;
    rig.zone = rig.input->touchAim.get();
    // The rig's own bulletPoint takes precedence over the GameManager's.
    rig.muzzle =
        rig.rotation->bulletPoint ? rig.rotation->bulletPoint.get() : gm->bulletPoint.get();
    return rig.muzzle != nullptr;
}

bool Autopilot::Solve(const Rig& rig, Vector3 point, Vector2& angles) const {
    const RotationController& rc = *rig.rotation;
    const Transform* turned = rc.ObjectToRotate ? rc.ObjectToRotate->transform() : rc.transform();
    const Quaternion parent =
        turned->parent() ? turned->parent()->rotation() : Quaternion::identity();
    // Turns world directions into the frame the rig's angles are measured in: its parent's
    // rotation combined with its original one. Without this step the angles could not be compared
    // with rotationX and rotationY.
    const Quaternion toBase = Quaternion::Inverse(parent * rc.originalRotation);
    Transform* m = rig.muzzle->transform();
    const Vector2 wanted = Angles(toBase * (point - m->position()));
    // The muzzle may sit turned on the rig; what it adds to the rig's own angles stays put.
    const Vector2 now = Angles(toBase * m->forward());
    // With rotationX at 10 and a muzzle that reads yaw 12, the muzzle adds 2, so a point at yaw 30
    // needs the rig at 28. Pitch works alike, with stunY counted as part of what the rig already
    // shows.
    angles = {wanted.x - (now.x - rc.rotationX), wanted.y - (now.y - rc.rotationY - rc.stunY)};

    // The tighter of the two limits applies on each side: with clamXMin at -60 and minimumX at
    // -45, the lowest yaw accepted is -44. The angles are filled in even when the result is false.
    const float yawMin = std::max(rc.clamXMin, rc.minimumX) + kStopMargin;
    const float yawMax = std::min(rc.clamXMax, rc.maximumX) - kStopMargin;
    const float pitchMin = std::max(rc.clamYMin, rc.minimumY) + kStopMargin;
    const float pitchMax = std::min(rc.clamYMax, rc.maximumY) - kStopMargin;
    return angles.x >= yawMin && angles.x <= yawMax && angles.y >= pitchMin && angles.y <= pitchMax;
}

float Autopilot::ShortRayReach() const {
    const CurrentGunHandling* set = WeaponSet();
    const Gun* gun = set ? set->ActiveGun() : nullptr;
    const GameObject* shot = gun ? gun->Bullets.get() : nullptr;
    const auto* bullet = shot ? shot->GetComponent<QX_Bullet>() : nullptr;
    const float length = bullet ? bullet->BulletRaylength : kDefaultShortRay;
    // The reach shrinks with the time scale down to a floor: a length of 20 at time scale 0.5
    // gives 10, unless kMinRaylength is larger.
    return std::max(length * engine_.timeScale(), QX_Bullet::kMinRaylength);
}

// The target must have a collider; callers make sure of it by asking Alive first. A zombie counts
// as seen only when the ray meets that very collider, a machine when it meets any part of it.
bool Autopilot::InSight(const Rig& rig, GameObject* target) const {
    Collider* body = BodyOf(target);
    const Vector3 from = rig.muzzle->transform()->position();
    const Vector3 to = body->bounds().center;
    RaycastHit hit;
    if (!Physics::Raycast(from, (to - from).normalized(), hit)) return false;
    if (hit.collider == body) return true;
    return IsMachine(target) && PartOf(hit.gameObject(), target);
}

// Needs a target that passed Alive, because the body is used without a check. The tests stop at
// the first failure, so `why` names that one, and the ray is cast only for targets within the
// rig's reach.
bool Autopilot::Counts(const Rig& rig, GameObject* target, std::string& why) const {
    Collider* body = BodyOf(target);
    const Vector3 point = body->bounds().center;
    const float distance = Vector3::Distance(rig.muzzle->transform()->position(), point);
    Vector2 angles;
    if (!Solve(rig, point, angles)) {
        why = "out of the rig's reach";
        return false;
    }
    // A machine's zone takes the shot's own ray hits; only zombies need the kill ray.
    if (!IsMachine(target) && distance <= ShortRayReach() + kReachMargin) {
        why = "too near to count";
        return false;
    }
    if (!InSight(rig, target)) {
        why = "out of sight";
        return false;
    }
    return true;
}

// An entry whose time is over stays in the list and merely stops matching; Skip uses it again if
// the target is shelved once more.
bool Autopilot::Skipped(const GameObject* target) const {
    const double now = engine_.time();
    return std::any_of(skipped_.begin(), skipped_.end(),
                       [&](const Shelved& s) { return s.target.get() == target && now < s.until; });
}

void Autopilot::Skip(GameObject* target, const std::string& why, double seconds) {
    ++stats_.targetsSkipped;
    // A target shelved before only gets a new end time. The statistic still counts the repeat, but
    // no second event is told until AreaOpen clears the list.
    for (auto& s : skipped_) {
        if (s.target.get() != target) continue;
        s.until = engine_.time() + seconds;
        return;  // told once per area
    }
    skipped_.push_back({target, engine_.time() + seconds});
    events_.push_back("skips " + target->name + ": " + why);
}

GameObject* Autopilot::PickTarget(const Rig& rig) {
    const RotationController& rc = *rig.rotation;
    GameObject* best = nullptr;
    float bestTurn = 1e9f;
    std::vector<GameObject*> candidates;
    for (const char* tag : kTargetTags)
        for (GameObject* e : engine_.FindGameObjectsWithTag(tag)) candidates.push_back(e);
    for (GameObject* e : candidates) {
        if (!Alive(e) || Skipped(e)) continue;
        std::string why;
        if (!Counts(rig, e, why)) {
            // Shelving spares the failed target its sight ray and other tests until kRetryAfter
            // has passed.
            Skip(e, why, kRetryAfter);
            continue;
        }
        Vector2 angles;
        Solve(rig, BodyOf(e)->bounds().center, angles);
        // The turn is measured from the aim targets, where the rig is already heading, not from
        // where it points now. A target 3 degrees off in yaw and 4 in pitch costs 5; on a tie the
        // first one found stays.
        const float turn = std::hypot(angles.x - rc.rotationXtemp, angles.y - rc.rotationYtemp);
        if (turn < bestTurn) {
            bestTurn = turn;
            best = e;
        }
    }
    return best;
}

void Autopilot::Drop(const std::string& why) {
    // Shelving comes before letting go: otherwise ChooseTarget, which runs next in the same Tick,
    // could pick the same target again.
    if (GameObject* t = target_.get()) Skip(t, why, kRetryAfter);
    target_ = nullptr;
}

Vector2 Autopilot::Steer(const Rig& rig, Vector2 angles) {
    const RotationController& rc = *rig.rotation;
    const Vector2 held(rc.rotationXtemp, rc.rotationYtemp);
    auto* input = engine_.system<InputSystem>();
    // A finger lifted in this Tick stays up until the next one. Every return without a drag gives
    // the unchanged aim targets, so ShotWouldCount still judges the frame correctly.
    if (!input || liftedThisFrame_) return held;
    const Rect zone = rig.zone->Describe();
    if (!touching_) {
        fingerAt_ = zone.center();
        input->TouchDown(kFingerId, fingerAt_);
        touching_ = true;
        touchedAt_ = engine_.frameCount();
        return held;
    }
    // A finger that just went down is seen still for a frame before it can move.
    if (engine_.frameCount() == touchedAt_) return held;

    // Degrees the rig turns per pixel of drag; negating the vertical drag aims up.
    const float perX = rig.input->TouchSensMult * rc.sensitivityX * rc.sensitivityXMult;
    const float perY = rig.input->TouchSensMult * rc.sensitivityY * rc.sensitivityYMult;
    Vector2 drag;
    // An axis with next to no sensitivity is left alone, which avoids a division by zero. At 0.1
    // degrees per pixel a turn of 5 degrees needs 50 pixels; the clamp allows 40, so this frame
    // brings 4 degrees and the rest follows later.
    if (std::fabs(perX) > 1e-6f) drag.x = (angles.x - held.x) / perX;
    if (std::fabs(perY) > 1e-6f) drag.y = -(angles.y - held.y) / perY;
    drag.x = std::clamp(drag.x, -kMaxDragPerFrame, kMaxDragPerFrame);
    drag.y = std::clamp(drag.y, -kMaxDragPerFrame, kMaxDragPerFrame);
    if (drag.sqrMagnitude() < 1e-8f) return held;
    const Vector2 next = fingerAt_ + drag;
    // The finger may not leave the zone. After the lift the next Tick puts it down at the centre,
    // and dragging goes on once the frame count has moved past that touch.
    if (!zone.Contains(next)) {
        // Out of room: lift the finger and put it down in the middle again.
        LiftFinger();
        ++stats_.regrips;
        return held;
    }
    fingerAt_ = next;
    input->TouchMove(kFingerId, fingerAt_);
    // Computed from the clamped drag, not from the wanted angles, with the vertical sign turned
    // back.
    return {held.x + drag.x * perX, held.y - drag.y * perY};
}

void Autopilot::LiftFinger() {
    if (!touching_) return;
    if (auto* input = engine_.system<InputSystem>()) input->TouchUp(kFingerId, fingerAt_);
    touching_ = false;
    // Keeps Steer from touching down again until LookAtScreen clears the flag.
    liftedThisFrame_ = true;
}

// ---------------------------------------------------------------- firing

bool Autopilot::ShotWouldCount(const Rig& rig, Vector2 aimTargets) const {
    const RotationController& rc = *rig.rotation;
    const Transform* turned = rc.ObjectToRotate ? rc.ObjectToRotate->transform() : rc.transform();
    const Quaternion parent =
        turned->parent() ? turned->parent()->rotation() : Quaternion::identity();
    const Quaternion base = parent * rc.originalRotation;
    Transform* m = rig.muzzle->transform();
    // This frame's smoothing step, as the rig takes it before the gun fires.
    const float ease = engine_.timeScale() / rc.delayMouse;
    const Vector2 step((aimTargets.x - rc.rotationX) * ease, (aimTargets.y - rc.rotationY) * ease);
    const Vector2 now = Angles(Quaternion::Inverse(base) * m->forward());
    const float yaw = (now.x + step.x) / kRad2Deg, pitch = (now.y + step.y) / kRad2Deg;
    // The reverse of Angles: yaw 0 and pitch 0 give +z, which `base` then turns into the world.
    const Vector3 dir = base * Vector3(std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                                       std::cos(yaw) * std::cos(pitch));
    RaycastHit hit;
    if (!Physics::Raycast(m->position(), dir, hit)) return false;
    GameObject* g = hit.gameObject();
    if (!g) return false;
    // The first thing on the line decides. It need not be the chosen target: another zombie far
    // enough away will do, while a wall in front ends in false.
    if (g->tag == "Enemy") return hit.distance > ShortRayReach() + kReachMargin;
    // Any part of a live machine takes the hit on the machine's zone.
    for (GameObject* m = g; m; m = m->parent())
        if (IsMachine(m)) return Alive(m);
    return false;
}

bool Autopilot::GunReady() const {
    const CurrentGunHandling* set = WeaponSet();
    const Gun* gun = set ? set->ActiveGun() : nullptr;
    if (!gun || !gun->Active || gun->gunState != Gun::Ready || gun->AmmoIn <= 0) return false;
    // The reload animation is asked for separately, so a gun that calls itself ready still waits
    // for it to end.
    return !CurrentGunHandling::PlayerStateIs("Player_reload");
}

void Autopilot::SetFiring(bool on) {
    // Only changes reach the UI, so Tick can call this each frame while one press stays held.
    if (on == firing_) return;
    auto* ui = engine_.system<UISystem>();
    if (!ui) return;
    if (on) {
        Button* b = FindButton("Shoot", true);
        // When no fire button can be pressed, firing_ stays false and the next Tick that wants to
        // fire tries again.
        if (!b || !ui->Press(b->gameObject())) return;
        fireButton_ = b->gameObject();
        ++stats_.firePresses;
        events_.push_back("fires" + (target_ ? " at " + target_->name : std::string()));
    } else {
        // Releases the button that was pressed, remembered in fireButton_; a new search could miss
        // it if it is covered by now.
        if (fireButton_) ui->Release(fireButton_.get());
        fireButton_ = nullptr;
        events_.push_back("ceases fire");
    }
    firing_ = on;
}

// ---------------------------------------------------------------- the level

bool Autopilot::AreaOpen() {
    GameManager* gm = GameManager::_instance.get();
    HelicopterManager* hm = HelicopterManager::_instance.get();
    if (!gm || !hm || GameManager::isLevelComplete || GameManager::isLevelFailed ||
        gm->playerHealth <= 0)
        return false;
    // Runs before the checks below, so an area's kill count starts at the first sight of its
    // number, even while the helicopter is still on the way.
    if (gm->currentArea != area_) {
        area_ = gm->currentArea;
        killsAtArrival_ = GameManager::enemiesKilled;
        zoomedThisArea_ = false;
        skipped_.clear();
        target_ = nullptr;
    }
    if (area_ <= 0 || hm->enabled()) return false;  // on the way, nothing to fight
    // Areas count from 1 and the list from 0; an area past the list's end is treated as closed.
    const int k = area_ - 1;
    if (k >= static_cast<int>(hm->allTargetsList.size())) return false;
    // Met: the helicopter moves on shortly; kills from here on would count for the next area.
    return GameManager::enemiesKilled - killsAtArrival_ <
           hm->allTargetsList[static_cast<size_t>(k)];
}

void Autopilot::TakeLauncher() {
    CurrentGunHandling* set = WeaponSet();
    // Waits until the fire button is up, so the gun is not changed in the middle of a burst. Once
    // launcherTaken_ is set this step is over for good.
    if (launcherTaken_ || holdFire_ || firing_ || !set || !set->canChange) return;
    if (set->selectedGun == CurrentGunHandling::kLauncher) {
        launcherTaken_ = true;
        return;
    }
    if (engine_.unscaledTime() < nextLauncherTryAt_) return;
    if (!CurrentGunHandling::PlayerStateIs("Player_Idle") &&
        !CurrentGunHandling::PlayerStateIs("Player_Chain_Idle"))
        return;
    Button* b = FindButton("ChangeGun", false);
    if (!b) {
        // A button that disappears has to be noticed afresh, with the full reaction time.
        launcherSeenAt_ = -1;
        nextLauncherTryAt_ = engine_.unscaledTime() + kLookAgain;
        return;
    }
    // A player takes a moment to see the button; the HUD also needs its first frame to settle.
    if (launcherSeenAt_ < 0) launcherSeenAt_ = engine_.unscaledTime();
    if (engine_.unscaledTime() - launcherSeenAt_ < kReactionTime) return;
    Click(b, "takes the launcher (" + b->gameObject()->Path() + ")");
    nextLauncherTryAt_ = engine_.unscaledTime() + kButtonPause;
    // A moment to get a grip on the new gun before firing it.
    noFireBefore_ = engine_.unscaledTime() + kSwitchPause;
    if (set->selectedGun == CurrentGunHandling::kLauncher) {
        launcherTaken_ = true;
        ++stats_.launcherSwitches;
    }
}

void Autopilot::ZoomOnce() {
    if (zoomedThisArea_) return;
    CamZoom* zoom = CamZoom::instance.get();
    // A view that is already zoomed counts as this area's zoom; another press is not made.
    if (zoom && zoom->zooming) {
        zoomedThisArea_ = true;
        return;
    }
    Button* b = FindButton("CheckZoom", false);
    if (!b) return;
    Click(b, "zooms in (" + b->gameObject()->Path() + ")");
    ++stats_.zooms;
    zoomedThisArea_ = true;
}

// Must come first in a Tick: FindButton works on this list, and Steer does nothing while the
// lifted flag is set.
void Autopilot::LookAtScreen() {
    liftedThisFrame_ = false;
    buttons_ = engine_.FindObjectsOfType<Button>();
}

void Autopilot::StandDown() {
    SetFiring(false);
    LiftFinger();
}

void Autopilot::DropLostTarget(const Rig& rig) {
    // A dead target is let go without being shelved or told; the living ones below go through
    // Drop, so that they are left alone for a while.
    if (target_ && !Alive(target_.get())) target_ = nullptr;
    if (!target_) return;
    std::string why;
    if (!Counts(rig, target_.get(), why))
        Drop(why);
    else if (engine_.time() - targetSince_ > kGiveUpAfter)
        Drop("not under the muzzle in time");
}

void Autopilot::ChooseTarget(const Rig& rig) {
    target_ = PickTarget(rig);
    // The clock for kGiveUpAfter starts with the choice and is not reset while the target is kept.
    targetSince_ = engine_.time();
}

// Needs a living target that passed Counts in this Tick, which is why the result of Solve goes
// unread. The drag goes in first, because the shot is judged by the aim it leaves.
bool Autopilot::Aim(const Rig& rig) {
    Vector2 angles;
    Solve(rig, BodyOf(target_.get())->bounds().center, angles);
    return ShotWouldCount(rig, Steer(rig, angles));
}

bool Autopilot::MayFire() const {
    return GunReady() && !holdFire_ && engine_.unscaledTime() >= noFireBefore_;
}

void Autopilot::Tick() {
    LookAtScreen();
    PressDialogButtons();
    PressOn();
    // Asked before the rig is looked for, so a change of area is noted even in a Tick that finds
    // no rig.
    const bool open = AreaOpen();
    Rig rig;
    if (!FindRig(rig)) return StandDown();
    // Comes before the check for an open area, so the launcher can also be taken between fights.
    TakeLauncher();
    if (!open) return StandDown();
    DropLostTarget(rig);
    if (!target_) ChooseTarget(rig);
    if (!target_) return StandDown();
    const bool onTarget = Aim(rig);
    if (onTarget) ZoomOnce();
    // Last, so that the button follows this frame's aim and comes up as soon as the shot would no
    // longer count.
    SetFiring(onTarget && MayFire());
}

}  // namespace vx
