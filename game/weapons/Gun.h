#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Core.h"

namespace vx {

class Animation;
class AudioSource;

// One gun of the weapon set: fires shot objects at its own rate while the weapon set holds the
// fire button, counts its magazine, and reloads on its own. Rifles and chain guns fire
// semi-automatically; the launcher fires in bolt mode with a cool-down between rounds.
class Gun : public Component {
  public:
    enum State { Ready = 0, Cooldown = 1, BoltStep = 2, ReloadStart = 3, Reloading = 4 };

    bool Active = true;
    Prefab Bullets;
    Ref<GameObject> bulletPoint;
    float LifeTimeBullet = 5;
    Prefab Shell;
    Ref<Transform> ShellSpawn;
    Ref<GameObject> NormalCamera;
    float FireRate = 0.2f;
    float KickPower = 10;
    std::vector<float> ZoomFOVLists;
    int IndexZoom = 0;
    float CooldownTime = 0.8f;
    float BoltTime = 0.35f;
    std::string CrosshairImg, CrosshairZoom;
    bool HideGunWhileZooming = true;
    std::shared_ptr<AudioClip> SoundGunFire, SoundBoltEnd, SoundBoltStart, SoundReloadStart,
        SoundReloadEnd;
    float MouseSensitive = 1;
    bool Zooming = false;
    bool SemiAuto = false;
    bool InfinityAmmo = true;
    int BulletNum = 1;
    int Clip = 30;
    int ClipSize = 30;
    int AmmoIn = 50;
    int AmmoPack = 90;
    int AmmoPackMax = 90;
    float MouseSensitiveZoom = 0.5f;
    bool boltout = false;
    float timefire = 0;
    int gunState = Ready;
    Ref<AudioSource> audiosource;
    float fovTemp = 0;
    float cooldowntime = 0;
    Quaternion rotationTemp;
    Vector3 positionTemp;
    std::string IdlePose = "Idle";
    std::string ShootPose = "Shoot";
    std::string ReloadPose = "Reload";
    std::string BoltPose = "Bolt";
    Ref<Component> FPSmotor;
    Ref<GameObject> GunMuzzle;
    bool gunIsLauncher = false;
    float playTime = 0;

    // Type name of the optional gun kit's first-person motion controller, looked up on the
    // gun's parent; it takes "Kick" (float recoil) and "HideGun" (bool).
    static constexpr const char* kMotionControllerType = "FPSMotionController";
    static constexpr float kRestoreDelay = 3.4f;
    static constexpr float kRefillDelay = 0.5f;

    void Start() override;
    void Update() override;

    void Shoot();
    void Reload();
    void Zoom();
    void ZoomDelta(int plus);
    void AssignClip();
    void LoadCurrentGunValues();
    void ShootInactive();
    Routine ShootActive();

  private:
    void ThrowShell();
    void PlaySound(const std::shared_ptr<AudioClip>& clip);
    void ShowAmmo();
    void ReadyStep();
    void BoltStepUpdate(Animation* anim);
    void ReloadStartStep(Animation* anim);
    void ReloadingStep(Animation* anim);
    int ActiveIndex() const;

    bool warnedNoMuzzle_ = false;
    // The reload's one scheduled refill: asked for, then landed until the bolt step uses it.
    bool refillPending_ = false;
    bool refillLanded_ = false;
};

}  // namespace vx
