/*
 * Runs the player's weapon set: which gun is active, the fire state, and the matching pose,
 * crosshair and ammunition text. Awake picks the gun, and two delayed calls from Start then fill
 * the HUD and the pose. Shoot and StopShoot just change state; Update makes the active gun fire
 * while shooting is set. selectedGun is the weapon in hand and defaultGun the one to return to
 * from the launcher. ChangeGun swaps between them, and DisableLauncher returns to the default gun
 * after a delay.
 */
#include "game/weapons/CurrentGunHandling.h"

#include "game/menus/LevelSelection.h"
#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "game/play/HUD.h"
#include "game/play/HelicopterManager.h"
#include "game/play/PlayerPose.h"
#include "game/play/TutorialScenes.h"
#include "game/weapons/BulletPointRayCast.h"
#include "game/weapons/Gun.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vx {

namespace {

using Crosshair = CurrentGunHandling::Crosshair;

// Index 5's magazine and rate are left to the launcher's own values; its 30 is never read.
constexpr CurrentGunHandling::RosterEntry kRoster[CurrentGunHandling::kGunCount] = {
    {30, 0.1f, 30, Crosshair::Rifle},     {40, 0.08f, 40, Crosshair::Rifle},
    {55, 0.06f, 55, Crosshair::Rifle},    {70, 0.06f, 70, Crosshair::Rifle},
    {85, 0.06f, 85, Crosshair::Rifle},    {0, 0.0f, 30, Crosshair::Launcher},
    {90, 0.1f, 90, Crosshair::ChainGun},  {110, 0.1f, 110, Crosshair::ChainGun},
    {130, 0.1f, 130, Crosshair::ChainGun}};

// Both tutorials use this gun whatever the player has stored.
constexpr int kTutorialGun = 2;

Animator* PlayerAnimator() {
    GameManager* gm = GameManager::_instance.get();
    return gm && gm->mainPlayer ? gm->mainPlayer->GetComponent<Animator>() : nullptr;
}

void SetTouchable(const Ref<Image>& img) {
    if (img) img->raycastTarget = true;
}

}  // namespace

// Returns a null pointer for an index outside the roster; callers use that as their range check.
const CurrentGunHandling::RosterEntry* CurrentGunHandling::Roster(int index) {
    return index >= 0 && index < kGunCount ? &kRoster[index] : nullptr;
}

// ---------------------------------------------------------------- shared helpers

void CurrentGunHandling::SetPlayerCount(int value) {
    // The integer parameter drives the player's animator; without a player or animator the call
    // does nothing.
    if (Animator* a = PlayerAnimator()) a->SetInteger(PlayerPose::kParameter, value);
}

// Tests the state the animator is really in on layer 0, which can lag behind the pose last
// requested through SetPlayerCount.
bool CurrentGunHandling::PlayerStateIs(const std::string& state) {
    Animator* a = PlayerAnimator();
    return a && a->GetCurrentAnimatorStateInfo(0).IsName(state);
}

float CurrentGunHandling::PlayerStateTime() {
    Animator* a = PlayerAnimator();
    // The whole part of normalizedTime counts finished loops and the fraction is the progress in
    // the current one; 0 also stands for a missing animator.
    return a ? a->GetCurrentAnimatorStateInfo(0).normalizedTime : 0.0f;
}

// Writes text such as "30/90": what is loaded, then the total passed in.
void CurrentGunHandling::ShowBullets(int count, int of) {
    HUD* hud = HUD::Current();
    if (hud && hud->bulletsText)
        hud->bulletsText->text = std::to_string(count) + "/" + std::to_string(of);
}

void CurrentGunHandling::ShowCursors(bool c1, bool c2, bool c3) {
    HUD* hud = HUD::Current();
    if (!hud) return;
    if (hud->cursor1) hud->cursor1->SetActive(c1);
    if (hud->cursor2) hud->cursor2->SetActive(c2);
    if (hud->cursor3) hud->cursor3->SetActive(c3);
}

bool CurrentGunHandling::SoundOn() {
    // The stored value works as a mute flag: 0 means sound is on.
    return SavedKeys::Get(SavedKeys::soundKey) == 0;
}

// Gives nullptr for an index out of range, an empty slot or an object without a Gun, so callers
// need just one test.
Gun* CurrentGunHandling::GunAt(int index) const {
    if (index < 0 || index >= static_cast<int>(guns.size())) return nullptr;
    const Ref<GameObject>& g = guns[static_cast<size_t>(index)];
    return g ? g->GetComponent<Gun>() : nullptr;
}

Gun* CurrentGunHandling::ActiveGun() const {
    return GunAt(selectedGun);
}

// Everything is switched off first, so a bad index or an empty slot leaves no gun active.
void CurrentGunHandling::ActivateOnly(int index) {
    for (auto& g : guns)
        if (g) g->SetActive(false);
    if (index >= 0 && index < static_cast<int>(guns.size()) && guns[static_cast<size_t>(index)])
        guns[static_cast<size_t>(index)]->SetActive(true);
}

// Whatever is neither a rifle nor the launcher gets the chain gun pose, so the index should be a
// valid one.
int CurrentGunHandling::IdlePose(int index) {
    return IsRifle(index)       ? PlayerPose::kRifleIdle
           : index == kLauncher ? PlayerPose::kLauncherIdle
                                : PlayerPose::kChainGunIdle;
}

void CurrentGunHandling::ShowCrosshairOf(int index) {
    const RosterEntry* row = Roster(index);
    if (!row) return;
    // Exactly one cursor is switched on for a roster gun; an index outside the roster leaves the
    // cursors as they were.
    ShowCursors(row->crosshair == Crosshair::Rifle, row->crosshair == Crosshair::Launcher,
                row->crosshair == Crosshair::ChainGun);
}

void CurrentGunHandling::ShowDefaultGunCrosshair() {
    // A default gun that is neither rifle nor chain gun, such as the launcher, changes neither
    // crosshair nor pose.
    if (!IsRifle(defaultGun) && !IsChainGun(defaultGun)) return;
    ShowCrosshairOf(defaultGun);
    SetPlayerCount(IdlePose(defaultGun));
}

// Swaps the fire button's picture and the weapon display together, so both show the same weapon
// kind.
void CurrentGunHandling::SetFireButtonSprites(bool launcher) {
    HUD* hud = HUD::Current();
    if (!hud) return;
    if (hud->shootButton)
        hud->shootButton->sprite = launcher ? hud->granadeShoot : hud->bulletShoot;
    if (hud->weaponDisplay)
        hud->weaponDisplay->sprite = launcher ? hud->launcherDisplay : hud->gunDisplay;
}

// ---------------------------------------------------------------- set-up

void CurrentGunHandling::Awake() {
    instance = this;
    // Guns left active in the scene are switched off, so that just the chosen one is on
    // afterwards.
    for (auto& g : guns)
        if (g) g->SetActive(false);
    const std::string& scene = engine().activeSceneName();
    int index =
        TutorialScenes::IsEither(scene) ? kTutorialGun : SavedKeys::Get(SavedKeys::selectedGun);
    // A stored index outside the roster would break the later lookups, so it is logged and
    // replaced by gun 0.
    if (!Roster(index)) {
        engine().log().Write("CurrentGunHandling: stored gun " + std::to_string(index) +
                             " is not a roster index; gun 0 used");
        index = 0;
    }
    // Both start equal; from here on the launcher changes selectedGun alone, and defaultGun
    // remembers the way back.
    selectedGun = defaultGun = index;
    if (index < static_cast<int>(guns.size()) && guns[static_cast<size_t>(index)])
        guns[static_cast<size_t>(index)]->SetActive(true);
    // Needs selectedGun, so it comes after the choice above.
    SwitchCurrentGunFeautures();
}

void CurrentGunHandling::Start() {
    shooting = false;
    canChange = true;
    // The crosshair and pose come first and the ammunition text a little later, both after Start,
    // when the HUD, player and gun they read have had time to set themselves up.
    Invoke("checkCurrentGun", 0.1f);
    Invoke("AssignTotalBullets", 0.2f);
}

void CurrentGunHandling::SwitchCurrentGunFeautures() {
    // For the launcher both totals stay as they are. Any other roster gun refills its own total
    // and the launcher's rounds together, so a repeated call undoes what has been spent.
    if (selectedGun == kLauncher) return;
    const RosterEntry* row = Roster(selectedGun);
    if (!row) return;
    totalGunBullets = row->totalGunBullets;
    totalLauncerBullets = kLauncherRounds;
}

void CurrentGunHandling::checkCurrentGun() {
    ShowCrosshairOf(selectedGun);
    SetPlayerCount(IdlePose(selectedGun));
}

void CurrentGunHandling::AssignTotalBullets() {
    if (Gun* gun = ActiveGun()) ShowBullets(gun->Clip, totalGunBullets);
}

// ---------------------------------------------------------------- firing

void CurrentGunHandling::Update() {
    if (!shooting) return;
    // Firing pauses during the reload animation but shooting stays set, so it resumes by itself if
    // the button is still held.
    if (PlayerStateIs("Player_reload")) return;
    if (Gun* gun = ActiveGun()) {
        gun->Shoot();
        // The muzzle object is activated just when it is off, so it is not switched on again in
        // each frame of a burst; StopShoot turns it off.
        if (gun->GunMuzzle && !gun->GunMuzzle->activeSelf()) gun->GunMuzzle->SetActive(true);
    }
    HelicopterManager* heli = HelicopterManager::_instance.get();
    // Shots fired before the helicopter reaches its area raise no alert.
    if (!heli || !heli->reachedInArea) return;
    // sendAlert is set below after the first such shot, so the sound plays once and not on every
    // frame of fire. The flag is set even with sound off or no alert object, since it records the
    // alert itself.
    if (SoundOn() && !GameManager::sendAlert)
        if (GameObject* alert = engine().Find("enemyAlertSound"))
            if (auto* source = alert->GetComponent<AudioSource>()) source->Play();
    GameManager::sendAlert = true;
}

void CurrentGunHandling::Shoot() {
    GameManager* gm = GameManager::_instance.get();
    const std::string& scene = engine().activeSceneName();
    // Points at the flag of the current tutorial, so one block serves both: firstShotCheck in the
    // first and firstZoomCheck in the second. It stays null in other scenes or without a
    // GameManager.
    bool* firstCheck = nullptr;
    if (gm && TutorialScenes::IsFirst(scene)) firstCheck = &gm->firstShotCheck;
    if (gm && TutorialScenes::IsSecond(scene)) firstCheck = &gm->firstZoomCheck;
    if (firstCheck && !*firstCheck) {
        *firstCheck = true;
        BulletPointRayCast* probe =
            gm->bulletPoint ? gm->bulletPoint->GetComponent<BulletPointRayCast>() : nullptr;
        // Falls back to a probe among this object's children, inactive ones included, if the
        // manager names none.
        if (!probe) probe = gameObject()->GetComponentInChildren<BulletPointRayCast>(true);
        if (probe && probe->shootHelp) probe->shootHelp->SetActive(false);
        // Undoes the block that CamZoom puts on the zoom button in the second tutorial.
        if (HUD* hud = HUD::Current()) SetTouchable(hud->zoomBtn);
    }
    // Rifles, 0 to 4, keep their idle pose while firing; the launcher and chain guns have firing
    // poses of their own.
    if (selectedGun > 4)
        SetPlayerCount(selectedGun == kLauncher ? PlayerPose::kLauncherFiring
                                                : PlayerPose::kChainGunFiring);
    // No bullet leaves here: the next Update sees the flag and fires.
    shooting = true;
}

// Also runs when the player is not shooting, as from the tutorial's bullet prompt; it then just
// sets the idle pose again.
void CurrentGunHandling::StopShoot() {
    SetPlayerCount(IdlePose(selectedGun));
    shooting = false;
    if (Gun* gun = ActiveGun())
        if (gun->GunMuzzle && gun->GunMuzzle->activeSelf()) gun->GunMuzzle->SetActive(false);
}

// ---------------------------------------------------------------- launcher

void CurrentGunHandling::ChangeGun() {
    GameManager* gm = GameManager::_instance.get();
    HUD* hud = HUD::Current();
    // The launcher lesson of level 3 ends on the first press of the change button, even if the
    // switch below is refused. launcherHelp stops a repeat in this run, and the stored key keeps
    // it from returning in later ones.
    if (LevelSelection::selectedLevel == 3 && gm && !gm->launcherHelp &&
        SavedKeys::Get(SavedKeys::onTimeLauncer) != 1) {
        gm->launcherHelp = true;
        if (hud) {
            SetTouchable(hud->shootButton);
            SetTouchable(hud->zoomBtn);
        }
        if (gm->level3HelpObjects) gm->level3HelpObjects->SetActive(false);
        SavedKeys::Set(SavedKeys::onTimeLauncer, 1);
    }

    // A switch needs an idle pose and canChange, so a press during a reload or a firing pose is
    // ignored. Without a player animator no state matches and neither switch happens.
    if (selectedGun != kLauncher &&
        (PlayerStateIs("Player_Idle") || PlayerStateIs("Player_Chain_Idle")) && canChange) {
        // selectedGun is set first because Update and StopShoot find the active gun through it.
        selectedGun = kLauncher;
        ActivateOnly(kLauncher);
        SetPlayerCount(IdlePose(kLauncher));
        SetFireButtonSprites(true);
        ShowCrosshairOf(kLauncher);
        if (Gun* launcher = GunAt(kLauncher)) ShowBullets(launcher->AmmoIn, totalLauncerBullets);
    } else if (PlayerStateIs("Player_rocket_idle") && canChange) {
        // Reached from the launcher's idle state, this restores the default gun with its
        // crosshair, pose, sprites and ammunition text.
        selectedGun = defaultGun;
        ActivateOnly(defaultGun);
        ShowDefaultGunCrosshair();
        SetFireButtonSprites(false);
        if (Gun* gun = ActiveGun()) ShowBullets(gun->Clip, totalGunBullets);
    }
}

void CurrentGunHandling::DisableLauncher() {
    // The launcher object stays active for another second, although the button sprites change back
    // at once.
    Invoke("EnableGuns", 1.0f);
    SetFireButtonSprites(false);
    // Blocks ChangeGun during the delay. EnableGuns does not lift the block, so switching stays
    // off until something sets canChange again.
    canChange = false;
}

void CurrentGunHandling::EnableGuns() {
    // Must come before ActiveGun below, which would otherwise still return the launcher.
    selectedGun = defaultGun;
    ShowDefaultGunCrosshair();
    if (Gun* gun = ActiveGun()) ShowBullets(gun->Clip, gun->ClipSize);
    ActivateOnly(defaultGun);
}

VX_REFLECT(CurrentGunHandling) {
    t.Field("currentGun", &CurrentGunHandling::currentGun);
    t.Field("selectedGun", &CurrentGunHandling::selectedGun);
    t.Field("defaultGun", &CurrentGunHandling::defaultGun);
    t.Field("guns", &CurrentGunHandling::guns);
    t.Static("instance", &CurrentGunHandling::instance);
    t.Field("totalGunBullets", &CurrentGunHandling::totalGunBullets);
    t.Field("totalLauncerBullets", &CurrentGunHandling::totalLauncerBullets);
    t.Field("shooting", &CurrentGunHandling::shooting);
    t.Field("canChange", &CurrentGunHandling::canChange);
    t.Method("Shoot", &CurrentGunHandling::Shoot);
    t.Method("StopShoot", &CurrentGunHandling::StopShoot);
    t.Method("ChangeGun", &CurrentGunHandling::ChangeGun);
    t.Method("EnableGuns", &CurrentGunHandling::EnableGuns);
    t.Method("DisableLauncher", &CurrentGunHandling::DisableLauncher);
    t.Method("SwitchCurrentGunFeautures", &CurrentGunHandling::SwitchCurrentGunFeautures);
    t.Method("AssignTotalBullets", &CurrentGunHandling::AssignTotalBullets);
    t.Method("checkCurrentGun", &CurrentGunHandling::checkCurrentGun);
}

}  // namespace vx
