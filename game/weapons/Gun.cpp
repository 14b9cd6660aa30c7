/*
 * Runs a gun as a state machine: Shoot fires only in Ready, and Update moves the states on while
 * the gun is active and has an Animation. AmmoIn is the gate for firing and Clip the magazine
 * count, so an AmmoIn of 0 in Ready is what starts a reload. An empty magazine goes round
 * ReloadStart, Reloading and Ready until rounds arrive, then passes BoltStep, which loads AmmoIn
 * again. With SemiAuto off, each shot goes through Cooldown instead. The reload steps are timed by
 * the player figure's animation state, not by the gun's own clips.
 */
#include "game/weapons/Gun.h"

#include <algorithm>
#include <cmath>

#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "game/play/HUD.h"
#include "game/play/PlayerPose.h"
#include "game/weapons/CameraShakeNew.h"
#include "game/weapons/CurrentGunHandling.h"
#include "game/weapons/FPSInputController.h"
#include "game/weapons/GunReloadImage.h"
#include "game/weapons/RotationController.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace vx {

namespace {

CurrentGunHandling* WeaponSet() {
    return CurrentGunHandling::instance.get();
}

// Euler angles of a uniformly drawn rotation, for the spent case's spin.
Vector3 RandomRotationAngles(Random& r) {
    constexpr float kTwoPi = 6.2831853f;
    const float u1 = r.value(), u2 = r.value(), u3 = r.value();
    // a and b are the lengths of the quaternion's two halves, and their squares add up to 1 for
    // any u1 from 0 to 1: u1 = 0.25 gives a of about 0.866 and b = 0.5. The square roots are what
    // make the draw uniform.
    const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    Quaternion q(a * std::sin(kTwoPi * u2), a * std::cos(kTwoPi * u2), b * std::sin(kTwoPi * u3),
                 b * std::cos(kTwoPi * u3));
    return q.normalized().eulerAngles();
}

}  // namespace

// Gives the index selected in the weapon set, which need not be this gun's. Without a set it is
// -1, which counts as neither launcher, rifle nor chain gun.
int Gun::ActiveIndex() const {
    const CurrentGunHandling* set = WeaponSet();
    return set ? set->selectedGun : -1;
}

void Gun::Start() {
    // The nearest RotationController above the gun decides the muzzle. If it has no bulletPoint
    // the search still ends there, and the gun keeps its own.
    for (GameObject* g = gameObject()->parent(); g; g = g->parent()) {
        if (auto* rig = g->GetComponent<RotationController>()) {
            if (rig->bulletPoint) bulletPoint = rig->bulletPoint;
            break;
        }
    }
    if (auto* anim = GetComponent<Animation>()) {
        anim->cullingType = AnimationCullingType::AlwaysAnimate;
        anim->animateOnlyIfVisible = false;
    }
    if (GameObject* p = gameObject()->parent()) FPSmotor = p->GetComponent(kMotionControllerType);
    if (auto* cam = NormalCamera ? NormalCamera->GetComponent<Camera>() : nullptr)
        fovTemp = cam->fieldOfView;
    Zooming = false;
    audiosource = GetComponent<AudioSource>();
    // Until this delayed call runs, Clip, ClipSize and FireRate hold the values set on the fields;
    // afterwards the roster's replace them.
    Invoke("LoadCurrentGunValues", 0.01f);
    if (gunIsLauncher)
        AmmoIn = SavedKeys::Is(SavedKeys::launcherrewardgained, SavedKeys::kLauncherRewardObtained)
                     ? CurrentGunHandling::kLauncherBonusRounds
                     : CurrentGunHandling::kLauncherRounds;
}

// Reads the row of the set's selected gun, not of this object, so it has to run while this gun is
// the selected one to get its own numbers.
void Gun::LoadCurrentGunValues() {
    const CurrentGunHandling* set = WeaponSet();
    if (!set || set->selectedGun == CurrentGunHandling::kLauncher) return;
    const auto* row = CurrentGunHandling::Roster(set->selectedGun);
    if (!row) return;
    Clip = ClipSize = row->clip;
    FireRate = row->fireRate;
}

void Gun::PlaySound(const std::shared_ptr<AudioClip>& clip) {
    if (clip && audiosource && CurrentGunHandling::SoundOn()) audiosource->PlayOneShot(clip);
}

// The launcher counts its rounds in AmmoIn. The other guns show Clip, because semi-automatic fire
// holds AmmoIn at 1.
void Gun::ShowAmmo() {
    const CurrentGunHandling* set = WeaponSet();
    if (set && set->selectedGun == CurrentGunHandling::kLauncher)
        CurrentGunHandling::ShowBullets(AmmoIn, set->totalLauncerBullets);
    else
        CurrentGunHandling::ShowBullets(Clip, ClipSize);
}

void Gun::ThrowShell() {
    if (!Shell || !ShellSpawn) return;
    GameObject* shell = engine().Instantiate(Shell, ShellSpawn->position(), ShellSpawn->rotation());
    if (!shell) return;
    if (auto* body = shell->GetComponent<Rigidbody>()) {
        body->AddForce(ShellSpawn->right() * 2.0f);
        body->AddTorque(RandomRotationAngles(engine().random()) * 10.0f);
    }
    engine().Destroy(shell, 5.0f);
}

void Gun::Shoot() {
    if (!Active || gunState != Ready || AmmoIn <= 0) return;
    const float now = static_cast<float>(engine().time());
    // The comparison is strict, so even a FireRate of 0 allows no second shot at the same engine
    // time. After a shot at 10.0 s with a FireRate of 0.2, the next must come later than 10.2 s.
    if (!(now > timefire + FireRate)) return;

    if (auto* shake = CameraShakeNew::OnMainCamera()) shake->Shake(CameraShakeNew::Source::GunShot);
    if (FPSmotor) FPSmotor->CallMethod("Kick", KickPower);
    PlaySound(SoundGunFire);

    for (int i = 0; i < BulletNum && Bullets; ++i) {
        if (!bulletPoint) {
            if (!warnedNoMuzzle_)
                engine().log().Write(gameObject()->Path() + ": no muzzle point, shot skipped");
            warnedNoMuzzle_ = true;
            // Ends the bullet loop only; the shot animation, the timers and the ammunition count
            // below still run.
            break;
        }
        Transform* muzzle = bulletPoint->transform();
        if (GameObject* shot =
                engine().Instantiate(Bullets, muzzle->position(), muzzle->rotation()))
            engine().Destroy(shot, LifeTimeBullet);
    }

    boltout = false;
    if (auto* anim = GetComponent<Animation>()) {
        anim->Stop();
        if (anim->GetClip(ShootPose)) anim->Play(ShootPose);
    }
    // One time stamp serves two waits: timefire for the FireRate test above, cooldowntime for the
    // Cooldown state in Update.
    timefire = cooldowntime = now;

    if (SemiAuto) {
        ThrowShell();
        // The bullet is already out here, so the shot that finds Clip at 0 is the one that starts
        // the reload.
        if (Clip <= 0) {
            gunState = ReloadStart;
            return;
        }
        ShowAmmo();  // the count before this bullet, as the HUD has always shown it
        // An AmmoIn of 1 keeps ReadyStep from starting a reload between shots, so Clip alone runs
        // down: a shot at Clip 30 leaves 29.
        AmmoIn = 1;
        Clip -= 1;
    } else {
        gunState = Cooldown;
        // The round comes off before the display, so a launcher holding 3 shows 2 after its first
        // shot.
        AmmoIn -= 1;
        ShowAmmo();
    }
}

void Gun::Reload() {
    // A reload under way is not restarted. ReloadStartStep then drops the rounds left in the
    // magazine, unless a refill has just landed.
    if (gunState == Ready) gunState = ReloadStart;
}

void Gun::Zoom() {
    Zooming = !Zooming;
    if (Zooming) FPSInputController::hideZoomer = true;
}

void Gun::ZoomDelta(int plus) {
    if (!Active) return;
    if (plus > 0) {
        // The size is cast before the subtraction, so an empty list gives a limit of -1 and the
        // index cannot rise; unsigned arithmetic would wrap to a huge limit. With three entries
        // the index stops at 2.
        if (IndexZoom < static_cast<int>(ZoomFOVLists.size()) - 1) IndexZoom += 1;
    } else if (IndexZoom > 0) {
        IndexZoom -= 1;
    }
}

// ReloadingStep schedules this. Only a refill that was pending is marked as landed, so a direct
// call fills Clip without passing for the reload's own.
void Gun::AssignClip() {
    Clip = ClipSize;
    if (refillPending_) refillLanded_ = true;
    refillPending_ = false;
}

void Gun::ShootInactive() {
    // This is what blocks Shoot during a reload, with or without a HUD.
    AmmoIn = 0;
    if (HUD* hud = HUD::Current()) {
        CurrentGunHandling::ShowBullets(0, ClipSize);
        if (hud->cursor1) hud->cursor1->SetActive(false);
    }
}

Routine Gun::ShootActive() {
    co_await WaitSeconds{kRestoreDelay};
    // The HUD and Clip are read after the wait, so the text shows the magazine as it stands then,
    // not as it was when the reload began.
    HUD* hud = HUD::Current();
    if (!hud) co_return;
    CurrentGunHandling::ShowBullets(Clip, ClipSize);
    // A chain gun shows its own crosshair; bringing back the rifle's would stack the two.
    if (hud->cursor1 && CurrentGunHandling::IsRifle(ActiveIndex())) hud->cursor1->SetActive(true);
}

void Gun::Update() {
    playTime = CurrentGunHandling::PlayerStateTime();
    if (HideGunWhileZooming && FPSmotor && NormalCamera)
        if (auto* cam = NormalCamera->GetComponent<Camera>(); cam && cam->enabled())
            FPSmotor->CallMethod("HideGun", Zooming);

    auto* anim = GetComponent<Animation>();
    // Without an Animation no state advances, so a gun in bolt mode would stay in Cooldown after
    // its first shot.
    if (!anim || !Active) return;
    switch (gunState) {
        case Ready:
            ReadyStep();
            break;
        case Cooldown:
            if (static_cast<float>(engine().time()) >= cooldowntime + CooldownTime)
                gunState = Ready;
            break;
        case BoltStep:
            BoltStepUpdate(anim);
            break;
        case ReloadStart:
            ReloadStartStep(anim);
            break;
        case Reloading:
            ReloadingStep(anim);
            break;
        default:
            break;
    }
    // Pitch follows slow motion down to a floor of 0.5: a time scale of 0.7 gives 0.7, one of 0.2
    // gives 0.5.
    if (audiosource) audiosource->pitch = std::max(engine().timeScale(), 0.5f);
}

void Gun::ReadyStep() {
    if (AmmoIn > 0) return;
    AmmoIn = 0;
    CurrentGunHandling* set = WeaponSet();
    const int index = ActiveIndex();
    if (index == CurrentGunHandling::kLauncher) {
        // Used up: the launcher stays empty until the default gun is back, so a held fire
        // button cannot refill it with a rifle's magazine for extra rounds.
        if (set && set->canChange) set->DisableLauncher();
        return;
    }
    if (CurrentGunHandling::IsRifle(index))
        CurrentGunHandling::SetPlayerCount(PlayerPose::kRifleReload);
    ShootInactive();
    if (GunMuzzle) GunMuzzle->SetActive(false);
    CurrentGunHandling::ShowBullets(0, ClipSize);
    // A reload waiting for its refill comes through here repeatedly. Stopping the earlier routine
    // leaves a single pending restore, timed from the latest pass.
    StopCoroutine("ShootActive");
    StartCoroutine("ShootActive");

    if (Clip <= 0) {
        gunState = ReloadStart;
    } else {
        gunState = BoltStep;
        PlaySound(SoundBoltStart);
        // The bolt step costs a round: a refilled magazine of 30 stands at 29 before AmmoIn is
        // loaded.
        Clip -= 1;
    }
}

void Gun::BoltStepUpdate(Animation*) {
    if (playTime > BoltTime && Shell && ShellSpawn && !boltout) {
        ThrowShell();
        boltout = true;
    }
    if (!(playTime > 0.1f)) return;
    gunState = Ready;
    // The refill counts as used from here on. If the flag stayed set, the next reload would
    // neither empty Clip nor ask for a new refill, and an empty gun would go round the cycle
    // without end.
    refillLanded_ = false;
    const CurrentGunHandling* set = WeaponSet();
    if (set) AmmoIn = set->totalGunBullets;
    const int index = ActiveIndex();
    if (CurrentGunHandling::IsRifle(index)) {
        GameManager* gm = GameManager::_instance.get();
        // The ring disables itself once full, so each rifle reload has to switch it on again.
        if (gm && gm->reloadImage)
            if (auto* ring = gm->reloadImage->gameObject()->GetComponent<GunReloadImage>())
                ring->SetEnabled(true);
        CurrentGunHandling::SetPlayerCount(PlayerPose::kRifleIdle);
    } else if (CurrentGunHandling::IsChainGun(index)) {
        CurrentGunHandling::SetPlayerCount(PlayerPose::kChainGunIdle);
    }
    PlaySound(SoundBoltEnd);
}

void Gun::ReloadStartStep(Animation* anim) {
    ShootInactive();
    // A refill that landed while the cycle passed through here must survive until the bolt
    // step, or the reload would wait for another one.
    if (!refillLanded_) Clip = 0;
    CurrentGunHandling::ShowBullets(0, ClipSize);
    if (!anim->GetClip(ReloadPose) || AmmoPack <= 0) return;  // stays here, as without a reserve
    anim->clip = ReloadPose;
    anim->CrossFade(ReloadPose, 0.5f);
    gunState = Reloading;
    Zooming = false;
    PlaySound(SoundReloadStart);
}

void Gun::ReloadingStep(Animation* anim) {
    if (!anim->GetClip(ReloadPose) || !(playTime > 0.15f)) return;
    gunState = Ready;
    if (InfinityAmmo) {
        // One refill per reload: the passes that wait for it must not queue more, or a late
        // one would top the magazine up again after the bolt step took its bullet.
        if (!refillLanded_ && !IsInvoking("AssignClip")) {
            Invoke("AssignClip", kRefillDelay);
            refillPending_ = true;
        }
    } else {
        // A finite reserve fills the magazine at once, so the next ReadyStep goes straight to the
        // bolt step. With a ClipSize of 30, a reserve of 90 leaves 60, while one of 20 gives a
        // Clip of 20 and leaves 0.
        Clip = std::min(AmmoPack, ClipSize);
        AmmoPack = AmmoPack < ClipSize ? 0 : AmmoPack - ClipSize;
    }
    // With InfinityAmmo the first pass arrives with Clip still at 0, the refill being only
    // scheduled, and so skips the idle pose and the end sound.
    if (Clip > 0) {
        if (anim->GetClip(IdlePose)) anim->CrossFade(IdlePose);
        PlaySound(SoundReloadEnd);
    }
}

VX_REFLECT(Gun) {
    t.Field("Active", &Gun::Active);
    t.Field("Bullets", &Gun::Bullets);
    t.Field("bulletPoint", &Gun::bulletPoint);
    t.Field("LifeTimeBullet", &Gun::LifeTimeBullet);
    t.Field("Shell", &Gun::Shell);
    t.Field("ShellSpawn", &Gun::ShellSpawn);
    t.Field("NormalCamera", &Gun::NormalCamera);
    t.Field("FireRate", &Gun::FireRate);
    t.Field("KickPower", &Gun::KickPower);
    t.Field("ZoomFOVLists", &Gun::ZoomFOVLists);
    t.Field("IndexZoom", &Gun::IndexZoom);
    t.Field("CooldownTime", &Gun::CooldownTime);
    t.Field("BoltTime", &Gun::BoltTime);
    t.Field("CrosshairImg", &Gun::CrosshairImg);
    t.Field("CrosshairZoom", &Gun::CrosshairZoom);
    t.Field("HideGunWhileZooming", &Gun::HideGunWhileZooming);
    t.Field("SoundGunFire", &Gun::SoundGunFire);
    t.Field("SoundBoltEnd", &Gun::SoundBoltEnd);
    t.Field("SoundBoltStart", &Gun::SoundBoltStart);
    t.Field("SoundReloadStart", &Gun::SoundReloadStart);
    t.Field("SoundReloadEnd", &Gun::SoundReloadEnd);
    t.Field("MouseSensitive", &Gun::MouseSensitive);
    t.Field("Zooming", &Gun::Zooming);
    t.Field("SemiAuto", &Gun::SemiAuto);
    t.Field("InfinityAmmo", &Gun::InfinityAmmo);
    t.Field("BulletNum", &Gun::BulletNum);
    t.Field("Clip", &Gun::Clip);
    t.Field("ClipSize", &Gun::ClipSize);
    t.Field("AmmoIn", &Gun::AmmoIn);
    t.Field("AmmoPack", &Gun::AmmoPack);
    t.Field("AmmoPackMax", &Gun::AmmoPackMax);
    t.Field("MouseSensitiveZoom", &Gun::MouseSensitiveZoom);
    t.Field("boltout", &Gun::boltout);
    t.Field("timefire", &Gun::timefire);
    t.Field("gunState", &Gun::gunState);
    t.Field("audiosource", &Gun::audiosource);
    t.Field("fovTemp", &Gun::fovTemp);
    t.Field("cooldowntime", &Gun::cooldowntime);
    t.Field("rotationTemp", &Gun::rotationTemp);
    t.Field("positionTemp", &Gun::positionTemp);
    t.Field("IdlePose", &Gun::IdlePose);
    t.Field("ShootPose", &Gun::ShootPose);
    t.Field("ReloadPose", &Gun::ReloadPose);
    t.Field("BoltPose", &Gun::BoltPose);
    t.Field("FPSmotor", &Gun::FPSmotor);
    t.Field("GunMuzzle", &Gun::GunMuzzle);
    t.Field("gunIsLauncher", &Gun::gunIsLauncher);
    t.Field("playTime", &Gun::playTime);
    t.Method("Shoot", &Gun::Shoot);
    t.Method("Reload", &Gun::Reload);
    t.Method("Zoom", &Gun::Zoom);
    t.Method("ZoomDelta", &Gun::ZoomDelta);
    t.Method("AssignClip", &Gun::AssignClip);
    // Invoke and StartCoroutine name their targets by string, so renaming this method, AssignClip
    // or ShootActive means changing the name here and at the call together.
    t.Method("LoadCurrentGunValues", &Gun::LoadCurrentGunValues);
    t.Method("ShootInactive", &Gun::ShootInactive);
    t.Sequence("ShootActive", &Gun::ShootActive);
}

}  // namespace vx
