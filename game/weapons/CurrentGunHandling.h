#pragma once
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace vx {

class Gun;
class HUD;

// The player's weapon set: one active gun out of the nine of the roster, the fire button's
// hold, the one-use launcher switch, the player figure's gun poses and the HUD's ammunition
// text and crosshairs.
class CurrentGunHandling : public Component {
  public:
    Ref<GameObject> currentGun;
    int selectedGun = 0;
    int defaultGun = 0;
    std::vector<Ref<GameObject>> guns;
    static inline Ref<CurrentGunHandling> instance;
    int totalGunBullets = 0;
    int totalLauncerBullets = 0;
    bool shooting = false;
    bool canChange = false;

    static constexpr int kGunCount = 9;
    static constexpr int kLauncher = 5;
    static constexpr int kLauncherRounds = 3;
    static constexpr int kLauncherBonusRounds = 5;

    enum class Crosshair { Rifle, Launcher, ChainGun };
    struct RosterEntry {
        int clip;        // Clip and ClipSize; 0 where the roster sets none
        float fireRate;  // seconds between shots; 0 where the roster sets none
        int totalGunBullets;
        Crosshair crosshair;
    };
    // Roster index 0..8; nullptr outside.
    static const RosterEntry* Roster(int index);
    static bool IsRifle(int index) { return index >= 0 && index <= 4; }
    static bool IsChainGun(int index) { return index >= 6 && index < kGunCount; }

    void Awake() override;
    void Start() override;
    void Update() override;

    void Shoot();
    void StopShoot();
    void ChangeGun();
    void EnableGuns();
    void DisableLauncher();
    void SwitchCurrentGunFeautures();
    void AssignTotalBullets();
    void checkCurrentGun();

    // guns[selectedGun]'s Gun, or nullptr.
    Gun* ActiveGun() const;
    Gun* GunAt(int index) const;

    // Shared with the guns: the player figure's pose parameter and state, the HUD's
    // ammunition text (skipped without a HUD), and the sound switch.
    static void SetPlayerCount(int value);
    static bool PlayerStateIs(const std::string& state);
    static float PlayerStateTime();
    static void ShowBullets(int count, int of);
    static bool SoundOn();

  private:
    static void ShowCursors(bool c1, bool c2, bool c3);
    static int IdlePose(int index);
    static void ShowCrosshairOf(int index);
    void ActivateOnly(int index);
    void ShowDefaultGunCrosshair();
    void SetFireButtonSprites(bool launcher);
};

}  // namespace vx
