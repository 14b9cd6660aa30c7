/*
 * Drives the weapon set through its public calls and through the on-screen buttons, then checks
 * what a player would notice: the gun in hand, the figure's pose, icons, crosshair, ammo text,
 * alerts and tutorial prompts. Single-scenario tests go through Load and the fixture's engine.
 * Table tests build a fresh Engine per row and follow a fixed order: saved keys first, then the
 * scene load, then a short advance past the start calls. The current HUD, managers and weapon set
 * are reached through static instances, and ShotProbe's list is shared by all engines, so rows
 * that count shots clear it.
 */
#include "game/menus/SavedKeys.h"
#include "game/play/HelicopterManager.h"
#include "game/weapons/BulletPointRayCast.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UISystem.h"
#include "tests/game/weapons/GunFixture.h"

namespace vx {
namespace {

using testing::GunFixture;
using testing::ShotProbe;

// One step of the engine in seconds. Loops add it per Step to bound their length, and timing
// checks allow two of these, since an event is noticed at the end of a frame.
constexpr double kFrame = 1.0 / 60.0;

class CurrentGunHandlingTest : public GunFixture {
  protected:
    // Reads the log of the fixture's own engine, which keeps growing, so a second alert gives 2
    // and not 1. Tests that build an engine per row have to count in that engine's log instead.
    int AlertsPlayed() {
        int n = 0;
        for (const auto& e : engine.system<AudioSystem>()->events())
            if (e.kind == "play" && e.clip == "alert") ++n;
        return n;
    }
    std::string FireSprite() const { return HUD::_instance->shootButton->sprite; }
    std::string WeaponSprite() const { return HUD::_instance->weaponDisplay->sprite; }
    // Matches the clone's name, so ordinary bullets in the same spawn list are not counted.
    int Grenades() const {
        int n = 0;
        for (const auto& s : ShotProbe::spawns) n += s.name == "Grenade(Clone)";
        return n;
    }
    // To the launcher, stepping one frame so it starts.
    void TakeLauncher() {
        set->ChangeGun();
        ASSERT_EQ(set->selectedGun, CurrentGunHandling::kLauncher);
        // The frame also lets the figure's animator follow the new pose number into the launcher's
        // idle state, which a switch back depends on.
        engine.Step();
    }
};

// A stored index from 0 to 8 is taken as it is, and anything outside falls back to gun 0 with a
// log line: 12 and -1 both give 0. The two "0_Tutorial" scenes override the store with gun 2,
// while the TutorialHelp scenes keep the stored gun.
TEST_F(CurrentGunHandlingTest, StartingGunComesFromTheStoreExceptInTheTutorialScenes) {
    const struct {
        const char* scene;
        int stored;
        int expected;
    } rows[] = {{"guns", 7, 7},          {"guns", 0, 0},         {"0_Tutorial", 7, 2},
                {"0_Tutorial 1", 0, 2},  {"0_Tutorial 1", 8, 2}, {"TutorialHelp1", 7, 7},
                {"TutorialHelp2", 8, 8}, {"guns", 12, 0},        {"guns", -1, 0}};
    for (const auto& r : rows) {
        Engine e(Config());
        SavedKeys::Set(SavedKeys::selectedGun, r.stored);
        ASSERT_TRUE(e.LoadSceneNow(r.scene));
        e.Step();
        CurrentGunHandling* s = CurrentGunHandling::instance.get();
        SCOPED_TRACE(std::string(r.scene) + " " + std::to_string(r.stored));
        EXPECT_EQ(s->selectedGun, r.expected);
        EXPECT_EQ(s->defaultGun, r.expected);
        for (int i = 0; i < CurrentGunHandling::kGunCount; ++i)
            EXPECT_EQ(s->guns[static_cast<size_t>(i)]->activeSelf(), i == r.expected) << i;
        EXPECT_TRUE(s->canChange);
        EXPECT_FALSE(s->shooting);
        // The tutorial rows hold valid indices, so overriding them with gun 2 must not log
        // anything. The message belongs to bad stored values alone.
        const bool bad = r.stored < 0 || r.stored > 8;
        EXPECT_EQ(e.log().Contains("is not a roster index"), bad);
    }
}

// Guns fall into three pose groups. Rifles stay at 0 whether firing or not, chain guns go from 20
// to 21 and back, and the launcher goes from 10 to 11 and back. The last row starts with chain gun
// 7 to show that the gun in hand decides the group, not the default gun.
TEST_F(CurrentGunHandlingTest, PosesFollowTheGunGroupAndTheFireButton) {
    // playerCount: idle after start, while the button is held, after it is released.
    const struct {
        int gun;
        bool launcher;  // switched to the launcher after start
        int idle, firing, released;
    } rows[] = {{0, false, 0, 0, 0},    {4, false, 0, 0, 0},   {6, false, 20, 21, 20},
                {8, false, 20, 21, 20}, {0, true, 10, 11, 10}, {7, true, 10, 11, 10}};
    for (const auto& r : rows) {
        Engine e(Config());
        SavedKeys::Set(SavedKeys::selectedGun, r.gun);
        ASSERT_TRUE(e.LoadSceneNow("guns"));
        e.Advance(0.25);
        CurrentGunHandling* s = CurrentGunHandling::instance.get();
        Animator* fig = e.Find("/Rig/Player")->GetComponent<Animator>();
        SCOPED_TRACE(std::to_string(r.gun) + (r.launcher ? " launcher" : ""));
        if (r.launcher) {
            s->ChangeGun();
            e.Step();
        }
        EXPECT_EQ(fig->GetInteger("playerCount"), r.idle);
        // No frame is stepped between the press and the two checks below, so Shoot itself must set
        // the flag and the pose. The same holds for StopShoot further down, which also has to hide
        // the muzzle flash at once.
        s->Shoot();
        EXPECT_TRUE(s->shooting);
        EXPECT_EQ(fig->GetInteger("playerCount"), r.firing);
        e.Advance(0.3);
        EXPECT_TRUE(s->ActiveGun()->GunMuzzle->activeSelf()) << "muzzle flash while firing";
        s->StopShoot();
        EXPECT_FALSE(s->shooting);
        EXPECT_EQ(fig->GetInteger("playerCount"), r.released);
        EXPECT_FALSE(s->ActiveGun()->GunMuzzle->activeSelf());
    }
}

// Sets the shooting flag by hand instead of calling Shoot, so that pose 2 is still in place when
// StopShoot runs. The pose number drops to 0 inside the call, but the animator's state name
// follows only after a step.
TEST_F(CurrentGunHandlingTest, StopShootEndsTheRifleReloadPose) {
    Load(0);
    Figure()->SetInteger("playerCount", 2);
    set->shooting = true;
    set->StopShoot();
    EXPECT_EQ(Pose(), 0);
    EXPECT_FALSE(set->shooting);
    engine.Step();
    EXPECT_EQ(FigureState(), "Player_Idle");
}

TEST_F(CurrentGunHandlingTest, FireButtonHoldsAndReleasesThroughItsBindings) {
    Load(0);
    auto* ui = engine.system<UISystem>();
    GameObject* fire = engine.Find("/Canvas/HUD/Fire");
    ASSERT_TRUE(ui->Press(fire));
    engine.Advance(0.5);
    EXPECT_TRUE(set->shooting);
    // Half a second at gun 0's interval of 0.1 s allows about five shots. Asking for four leaves
    // room for each shot waiting for the next frame.
    EXPECT_GE(Shots(), 4);
    ASSERT_TRUE(ui->Release(fire));
    engine.Step();
    EXPECT_FALSE(set->shooting);
    // Counted after the frame that follows the release, so the half second after it must add
    // nothing.
    const int shots = Shots();
    engine.Advance(0.5);
    EXPECT_EQ(Shots(), shots);

    ASSERT_TRUE(ui->Click(engine.Find("/Canvas/HUD/GunChange")));
    engine.Step();
    EXPECT_EQ(set->selectedGun, CurrentGunHandling::kLauncher);
}

// Each row fires two bursts. With the area reached and sound key 0, the first burst raises
// sendAlert and plays the clip, and the raised flag keeps the second burst silent, which gives 1
// and not 2. Sound key 1 mutes the clip but must still raise the flag.
TEST_F(CurrentGunHandlingTest, AlertOnlyOnTheFirstShotInAReachedArea) {
    const struct {
        bool reached;
        int sound;
        bool alert;
        int played;
    } rows[] = {{false, 0, false, 0}, {true, 0, true, 1}, {true, 1, true, 0}};
    for (const auto& r : rows) {
        Engine e(Config());
        SavedKeys::Set(SavedKeys::selectedGun, 0);
        SavedKeys::Set(SavedKeys::soundKey, r.sound);
        ASSERT_TRUE(e.LoadSceneNow("guns"));
        e.Advance(0.25);
        // Set after the load, because the manager instance comes with the scene, and before the
        // first shot, which is when the area is looked at.
        HelicopterManager::_instance->reachedInArea = r.reached;
        CurrentGunHandling* s = CurrentGunHandling::instance.get();
        s->Shoot();
        e.Advance(0.5);
        s->StopShoot();
        s->Shoot();
        e.Advance(0.5);
        s->StopShoot();
        int played = 0;
        for (const auto& ev : e.system<AudioSystem>()->events())
            if (ev.kind == "play" && ev.clip == "alert") ++played;
        SCOPED_TRACE(std::to_string(r.reached) + " " + std::to_string(r.sound));
        EXPECT_EQ(GameManager::sendAlert, r.alert);
        EXPECT_EQ(played, r.played);
    }
}

// sendAlert works as a latch: once true, later shots play no alert, and clearing it arms the next
// one. The log is not reset between the two holds, so the second alert brings the total to 2.
TEST_F(CurrentGunHandlingTest, NewAreaAlertPlaysAgainAfterTheAlertIsCleared) {
    Load(0);
    HelicopterManager::_instance->reachedInArea = true;
    Hold(0.3);
    EXPECT_EQ(AlertsPlayed(), 1);
    GameManager::sendAlert = false;  // what an arrival in the next area does
    Hold(0.3);
    EXPECT_EQ(AlertsPlayed(), 2);
}

// The object, pose, icon, crosshair and text checks come straight after ChangeGun with no frame
// between, so the call has to update all of them itself. Only the animator's state needs a step.
TEST_F(CurrentGunHandlingTest, LauncherSwitchAndBack) {
    Load(0);
    ASSERT_EQ(FigureState(), "Player_Idle");
    set->ChangeGun();
    EXPECT_EQ(set->selectedGun, 5);
    for (int i = 0; i < CurrentGunHandling::kGunCount; ++i)
        EXPECT_EQ(set->guns[static_cast<size_t>(i)]->activeSelf(), i == 5) << i;
    EXPECT_EQ(Pose(), 10);
    EXPECT_EQ(FireSprite(), "granadeShoot");
    EXPECT_EQ(WeaponSprite(), "launcherDisplay");
    EXPECT_EQ(Crosshairs(), "010");
    EXPECT_EQ(AmmoText(), "3/3");
    engine.Step();
    // The way back is accepted from an idle state only, so the figure must have arrived here
    // before the second ChangeGun.
    ASSERT_EQ(FigureState(), "Player_rocket_idle");

    set->ChangeGun();
    EXPECT_EQ(set->selectedGun, 0);
    for (int i = 0; i < CurrentGunHandling::kGunCount; ++i)
        EXPECT_EQ(set->guns[static_cast<size_t>(i)]->activeSelf(), i == 0) << i;
    EXPECT_EQ(Pose(), 0);
    EXPECT_EQ(FireSprite(), "bulletShoot");
    EXPECT_EQ(WeaponSprite(), "gunDisplay");
    EXPECT_EQ(Crosshairs(), "100");
    EXPECT_EQ(AmmoText(), "30/30");
    EXPECT_TRUE(set->canChange);
}

// The way back leads to the default gun and not to gun 0: pose 20, the third crosshair and a full
// clip of 110 must all return with gun 7.
TEST_F(CurrentGunHandlingTest, ChainGunSwitchesFromItsIdleAndComesBackWithItsCrosshair) {
    Load(7);
    ASSERT_EQ(FigureState(), "Player_Chain_Idle");
    TakeLauncher();
    set->ChangeGun();
    EXPECT_EQ(set->selectedGun, 7);
    EXPECT_EQ(Pose(), 20);
    EXPECT_EQ(Crosshairs(), "001");
    EXPECT_EQ(AmmoText(), "110/110");
}

// Covers three poses that are not idle: the rifle reload (2), a firing chain gun (21) and a firing
// launcher (11). In each the press must leave the current gun selected and its object active.
TEST_F(CurrentGunHandlingTest, SwitchIsRefusedOutsideTheIdlePoses) {
    const struct {
        int gun;
        int pose;  // forced before the press
    } rows[] = {{0, 2}, {6, 21}, {0, 11}};
    for (const auto& r : rows) {
        Engine e(Config());
        SavedKeys::Set(SavedKeys::selectedGun, r.gun);
        ASSERT_TRUE(e.LoadSceneNow("guns"));
        e.Advance(0.25);
        e.Find("/Rig/Player")->GetComponent<Animator>()->SetInteger("playerCount", r.pose);
        // Lets the animator act on the forced number, so that state and pose agree when the press
        // comes.
        e.Step();
        CurrentGunHandling* s = CurrentGunHandling::instance.get();
        s->ChangeGun();
        EXPECT_EQ(s->selectedGun, r.gun) << r.gun << " " << r.pose;
        EXPECT_TRUE(s->guns[static_cast<size_t>(r.gun)]->activeSelf());
    }
}

// The reward string must match exactly, including case: "launcherrewardObtained" gives 5 rounds,
// and the all-lowercase spelling gives the plain 3. The fire button stays held throughout, so the
// grenade count also shows that an empty launcher does not fire on.
TEST_F(CurrentGunHandlingTest, LauncherRoundsThenDefaultGunBackOneSecondAfterItIsUsedUp) {
    const struct {
        const char* reward;
        int rounds;
    } rows[] = {{"", 3}, {"launcherrewardObtained", 5}, {"launcherrewardobtained", 3}};
    for (const auto& r : rows) {
        Engine e(Config());
        ShotProbe::spawns.clear();
        SavedKeys::Set(SavedKeys::selectedGun, 2);
        SavedKeys::Set(SavedKeys::launcherrewardgained, r.reward);
        ASSERT_TRUE(e.LoadSceneNow("guns"));
        e.Advance(0.25);
        CurrentGunHandling* s = CurrentGunHandling::instance.get();
        SCOPED_TRACE(r.reward);
        s->ChangeGun();
        e.Step();
        Gun* launcher = s->GunAt(5);
        EXPECT_EQ(launcher->AmmoIn, r.rounds);
        s->Shoot();
        double last = 0, back = 0, usedUp = 0;
        // Records three moments: last is overwritten by each new spawn and so ends at the final
        // grenade, usedUp is the first frame with canChange false, and back is the first frame
        // with gun 2 selected. The loop ends on back, or gives up after 12 seconds.
        for (double t = 0; t < 12 && back == 0; t += kFrame) {
            const size_t before = ShotProbe::spawns.size();
            e.Step();
            if (ShotProbe::spawns.size() > before) last = e.time();
            if (usedUp == 0 && !s->canChange) usedUp = e.time();
            if (s->selectedGun == 2) back = e.time();
        }
        s->StopShoot();
        ASSERT_GT(back, 0) << "the default gun never came back";
        int grenades = 0;
        for (const auto& sp : ShotProbe::spawns) grenades += sp.name == "Grenade(Clone)";
        EXPECT_EQ(grenades, r.rounds) << "a used-up launcher fires no more";
        // Being used up is declared once the last shot's cool-down has run out, not at the shot
        // itself. The one-second wait for the default gun is counted from there.
        EXPECT_NEAR(usedUp - last, launcher->CooldownTime, 2 * kFrame);
        EXPECT_NEAR(back - usedUp, 1.0, 2 * kFrame);
        EXPECT_EQ(HUD::_instance->bulletsText->text, "55/55")
            << "the clip of gun 2, untouched while the launcher was out";
    }
}

TEST_F(CurrentGunHandlingTest, UsedUpLauncherRestoresIconsAndCannotBeTakenAgain) {
    Load(0);
    TakeLauncher();
    // One round left makes the next shot the last, so the test needn't fire the whole load.
    GunN(5)->AmmoIn = 1;
    set->Shoot();
    engine.Advance(0.2);
    set->StopShoot();
    EXPECT_EQ(Grenades(), 1);
    EXPECT_EQ(AmmoText(), "0/3");
    // About 0.9 s after the press the cool-down is over and the icons are already back, but the
    // one-second return is still pending. The gun in hand and the icons therefore differ for a
    // while.
    engine.Advance(0.7);
    EXPECT_FALSE(set->canChange);
    EXPECT_EQ(FireSprite(), "bulletShoot");
    EXPECT_EQ(WeaponSprite(), "gunDisplay");
    EXPECT_EQ(set->selectedGun, 5) << "still out until the scheduled return";
    engine.Advance(1.0);
    EXPECT_EQ(set->selectedGun, 0);
    EXPECT_TRUE(GunN(0)->gameObject()->activeSelf());
    EXPECT_FALSE(GunN(5)->gameObject()->activeSelf());
    EXPECT_EQ(Crosshairs(), "100");
    EXPECT_EQ(Pose(), 0);
    // Brings the figure back to its idle state, so that the refusal below can only come from
    // canChange being false and not from the pose.
    engine.Step();
    ASSERT_EQ(FigureState(), "Player_Idle");
    set->ChangeGun();
    EXPECT_EQ(set->selectedGun, 0) << "the launcher is one use per scene";
    EXPECT_FALSE(GunN(5)->gameObject()->activeSelf());
}

// The switch writes the text from the scene's value of 3, and the launcher's start then raises its
// rounds to 5 without touching the text. The first shot leaves 4 and rewrites the text as "4/3",
// because the total behind the slash does not include the reward.
TEST_F(CurrentGunHandlingTest, LaunchersFirstSwitchShowsItsSceneValueUntilItsFirstShot) {
    SavedKeys::Set(SavedKeys::launcherrewardgained, "launcherrewardObtained");
    Load(0);
    TakeLauncher();
    EXPECT_EQ(AmmoText(), "3/3");
    set->Shoot();
    engine.Step();
    set->StopShoot();
    EXPECT_EQ(AmmoText(), "4/3") << "the denominator stays at the plain three";
}

// Only level 3 with a stored 0 ends the help. A stored 1 means it was already done, and levels 2
// and 4 leave everything alone. The help is handled apart from the switch, so it ends although the
// figure's pose keeps gun 0 in hand.
TEST_F(CurrentGunHandlingTest, LevelThreeLauncherHelpEndsOnTheFirstPressEvenWhenRefused) {
    const struct {
        int level;
        int stored;  // "onTimeLauncer" before the press
        bool helpEnds;
    } rows[] = {{3, 0, true}, {3, 1, false}, {2, 0, false}, {4, 0, false}};
    for (const auto& r : rows) {
        Engine e(Config());
        SavedKeys::Set(SavedKeys::selectedGun, 0);
        SavedKeys::Set(SavedKeys::onTimeLauncer, r.stored);
        LevelSelection::selectedLevel = r.level;
        ASSERT_TRUE(e.LoadSceneNow("guns"));
        e.Advance(0.25);
        HUD* hud = HUD::_instance.get();
        // Both buttons start without touches, so a true value afterwards can only come from the
        // press.
        hud->shootButton->raycastTarget = false;
        hud->zoomBtn->raycastTarget = false;
        // The figure mid-reload: the switch itself is refused.
        e.Find("/Rig/Player")->GetComponent<Animator>()->SetInteger("playerCount", 2);
        e.Step();
        CurrentGunHandling* s = CurrentGunHandling::instance.get();
        s->ChangeGun();
        SCOPED_TRACE(std::to_string(r.level) + " " + std::to_string(r.stored));
        EXPECT_EQ(s->selectedGun, 0);
        GameManager* gm = GameManager::_instance.get();
        EXPECT_EQ(gm->launcherHelp, r.helpEnds);
        EXPECT_EQ(gm->level3HelpObjects->activeSelf(), !r.helpEnds);
        EXPECT_EQ(SavedKeys::Get(SavedKeys::onTimeLauncer), r.helpEnds ? 1 : r.stored);
        EXPECT_EQ(hud->shootButton->raycastTarget, r.helpEnds);
        EXPECT_EQ(hud->zoomBtn->raycastTarget, r.helpEnds);
    }
}

// EnableGuns goes from the launcher straight to the default gun in one call, with pose, crosshair
// and text updated before any further frame. One rifle row and one chain gun row cover both pose
// groups.
TEST_F(CurrentGunHandlingTest, EnableGunsReturnsToTheDefaultGun) {
    const struct {
        int gun;
        int pose;
        const char* crosshairs;
        const char* text;
    } rows[] = {{3, 0, "100", "70/70"}, {8, 20, "001", "130/130"}};
    for (const auto& r : rows) {
        Engine e(Config());
        SavedKeys::Set(SavedKeys::selectedGun, r.gun);
        ASSERT_TRUE(e.LoadSceneNow("guns"));
        e.Advance(0.25);
        CurrentGunHandling* s = CurrentGunHandling::instance.get();
        s->ChangeGun();
        e.Step();
        ASSERT_EQ(s->selectedGun, 5);
        s->EnableGuns();
        SCOPED_TRACE(r.gun);
        EXPECT_EQ(s->selectedGun, r.gun);
        for (int i = 0; i < CurrentGunHandling::kGunCount; ++i)
            EXPECT_EQ(s->guns[static_cast<size_t>(i)]->activeSelf(), i == r.gun) << i;
        EXPECT_EQ(e.Find("/Rig/Player")->GetComponent<Animator>()->GetInteger("playerCount"),
                  r.pose);
        EXPECT_EQ(Crosshairs(), r.crosshairs);
        EXPECT_EQ(HUD::_instance->bulletsText->text, r.text);
        EXPECT_TRUE(s->canChange) << "the continue path leaves the launcher as it was";
    }
}

// Letting go of a chain gun would leave pose 20, so finding 27 shows that the defeat's own pose is
// the one that stands. The shot count must then stay put although nobody called StopShoot here.
TEST_F(CurrentGunHandlingTest, LevelControllerStopsTheGunsOnDefeat) {
    Load(6);
    set->Shoot();
    engine.Advance(0.2);
    GameManager::_instance->GameOver();
    EXPECT_FALSE(set->shooting);
    EXPECT_EQ(Pose(), 27);
    const int shots = Shots();
    engine.Advance(0.5);
    EXPECT_EQ(Shots(), shots);
}

// The first press in "0_Tutorial" raises firstShotCheck, and in "0_Tutorial 1" firstZoomCheck.
// Both give the zoom button its touches and hide the shoot prompt. In the other scenes neither
// flag changes and the prompt stays visible.
TEST_F(CurrentGunHandlingTest, TutorialFirstPressLetsTheZoomButtonTakeTouches) {
    const struct {
        const char* scene;
        bool shotCheck, zoomCheck;
    } rows[] = {{"0_Tutorial", true, false},
                {"0_Tutorial 1", false, true},
                {"guns", false, false},
                {"TutorialHelp1", false, false},
                {"TutorialHelp2", false, false}};
    for (const auto& r : rows) {
        Engine e(Config());
        ASSERT_TRUE(e.LoadSceneNow(r.scene));
        e.Advance(0.25);
        HUD::_instance->zoomBtn->raycastTarget = false;
        GameManager* gm = GameManager::_instance.get();
        GameObject* prompt = gm->bulletPoint->GetComponent<BulletPointRayCast>()->shootHelp.get();
        CurrentGunHandling::instance->Shoot();
        SCOPED_TRACE(r.scene);
        const bool first = r.shotCheck || r.zoomCheck;
        EXPECT_EQ(gm->firstShotCheck, r.shotCheck);
        EXPECT_EQ(gm->firstZoomCheck, r.zoomCheck);
        EXPECT_EQ(HUD::_instance->zoomBtn->raycastTarget, first);
        EXPECT_EQ(prompt->activeSelf(), !first);
        // Puts the button and the prompt back by hand, so that a second press acting on either
        // would show.
        HUD::_instance->zoomBtn->raycastTarget = false;
        prompt->SetActive(true);
        CurrentGunHandling::instance->Shoot();
        EXPECT_FALSE(HUD::_instance->zoomBtn->raycastTarget) << "the first press only";
        EXPECT_TRUE(prompt->activeSelf());
    }
}

TEST_F(CurrentGunHandlingTest, WithoutHudTheLauncherStillSwitchesAndFires) {
    Load(0, "bare");
    set->ChangeGun();  // no figure: no idle pose, so the switch is refused
    EXPECT_EQ(set->selectedGun, 0);
    // These calls normally write to the HUD and the figure. In a scene with neither they must do
    // their work without them, and the gun must still fire afterwards.
    set->EnableGuns();
    set->checkCurrentGun();
    set->AssignTotalBullets();
    Hold(0.3);
    EXPECT_GE(Shots(), 2);
}

// The order of the rows matters. Index 5, the launcher, and index 9, outside the roster, set no
// totals, so totalGunBullets keeps the value of the row before: 85 from gun 4, then 110 from gun
// 7.
TEST_F(CurrentGunHandlingTest, RecomputedFeaturesFollowTheRoster) {
    Load(0);
    const struct {
        int gun, total, launcher;
    } rows[] = {{4, 85, 3}, {5, 85, 0}, {7, 110, 3}, {9, 110, 0}};
    for (const auto& r : rows) {
        set->selectedGun = r.gun;
        // Cleared per row so that a leftover 3 can't hide that indices 5 and 9 leave it unset.
        set->totalLauncerBullets = 0;
        set->SwitchCurrentGunFeautures();
        EXPECT_EQ(set->totalGunBullets, r.total) << r.gun;
        EXPECT_EQ(set->totalLauncerBullets, r.launcher) << r.gun;
    }
}

}  // namespace
}  // namespace vx
