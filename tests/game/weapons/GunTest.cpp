/*
 * Checks a single gun's firing cycle: the interval between shots, the magazine, the reload and
 * bolt steps, and the sounds, cases, camera shake, zoom and reload ring that go with them. Most
 * tests hold the fire button through the weapon set and step frames until a shot count or gun
 * state is reached, because shots fall on frames and not on exact times. ShotProbe records the
 * spawned shots, and the gun's fields are often set directly to reach a late stage quickly. Tests
 * that need several starting conditions build one engine per row and clear the shared shot list
 * where they count.
 */
#include <cmath>

#include "game/menus/SavedKeys.h"
#include "game/weapons/CameraShakeNew.h"
#include "game/weapons/FPSInputController.h"
#include "game/weapons/GunReloadImage.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "tests/game/weapons/GunFixture.h"

namespace vx {

// Stands in for the gun kit's first-person motion controller, which the game does not ship.
class FPSMotionController : public Component {
  public:
    // One entry per call, so both the number of kicks and their strength can be checked.
    std::vector<float> kicks;
    // Grows with each call the gun makes, so the last entry is the latest request and an unchanged
    // size means the gun has stopped asking.
    std::vector<bool> hides;
    void Kick(float power) { kicks.push_back(power); }
    void HideGun(bool hide) { hides.push_back(hide); }
};
VX_REFLECT(FPSMotionController) {
    t.Method("Kick", &FPSMotionController::Kick);
    t.Method("HideGun", &FPSMotionController::HideGun);
}

namespace {

using testing::GunFixture;
using testing::ShotProbe;

constexpr double kGunFrame = 1.0 / 60.0;

class GunTest : public GunFixture {
  protected:
    // Counts in the fixture engine's log from its beginning, so the result covers everything
    // played so far in the test.
    int Events(const std::string& kind, const std::string& clip) {
        int n = 0;
        for (const auto& e : engine.system<AudioSystem>()->events())
            if (e.kind == kind && e.clip == clip) ++n;
        return n;
    }
    // Steps until `done` holds; false after `seconds` without it.
    template <class F>
    bool StepUntil(F done, double seconds = 5) {
        // The condition is tested after each step, so at least one frame passes and the caller
        // sees the state at the end of the first frame where it held. The limit is counted in
        // frames: 1.0 means about 60 steps.
        for (double t = 0; t < seconds; t += kGunFrame) {
            engine.Step();
            if (done()) return true;
        }
        return false;
    }
    double Now() const { return const_cast<Engine&>(engine).time(); }
};

// Ties each roster index to its clip, rate, totals, crosshair and pose. Starting with the launcher
// is the odd case: index 5 sets neither total, so its text is "30/0". Indices just outside the
// roster, -1 and 9, give a null entry.
TEST_F(GunTest, RosterSetsMagazineRateBulletsCrosshairAndPose) {
    const struct {
        int gun;
        int clip;
        float rate;
        int total, launcher;
        const char* crosshairs;
        int pose;
        const char* text;
    } rows[] = {
        {0, 30, 0.1f, 30, 3, "100", 0, "30/30"},      {1, 40, 0.08f, 40, 3, "100", 0, "40/40"},
        {2, 55, 0.06f, 55, 3, "100", 0, "55/55"},     {3, 70, 0.06f, 70, 3, "100", 0, "70/70"},
        {4, 85, 0.06f, 85, 3, "100", 0, "85/85"},     {5, 30, 0.2f, 0, 0, "010", 10, "30/0"},
        {6, 90, 0.1f, 90, 3, "001", 20, "90/90"},     {7, 110, 0.1f, 110, 3, "001", 20, "110/110"},
        {8, 130, 0.1f, 130, 3, "001", 20, "130/130"},
    };
    for (const auto& r : rows) {
        Engine e(Config());
        SavedKeys::Set(SavedKeys::selectedGun, r.gun);
        ASSERT_TRUE(e.LoadSceneNow("guns"));
        e.Advance(0.25);
        CurrentGunHandling* s = CurrentGunHandling::instance.get();
        Gun* g = s->GunAt(r.gun);
        SCOPED_TRACE(r.gun);
        EXPECT_EQ(s->selectedGun, r.gun);
        EXPECT_EQ(s->defaultGun, r.gun);
        EXPECT_EQ(g->Clip, r.clip);
        EXPECT_EQ(g->ClipSize, r.clip);
        EXPECT_FLOAT_EQ(g->FireRate, r.rate);
        EXPECT_EQ(s->totalGunBullets, r.total);
        EXPECT_EQ(s->totalLauncerBullets, r.launcher);
        EXPECT_EQ(Crosshairs(), r.crosshairs);
        EXPECT_EQ(e.Find("/Rig/Player")->GetComponent<Animator>()->GetInteger("playerCount"),
                  r.pose);
        EXPECT_EQ(HUD::_instance->bulletsText->text, r.text);
        for (int i = 0; i < CurrentGunHandling::kGunCount; ++i)
            EXPECT_EQ(s->guns[static_cast<size_t>(i)]->activeSelf(), i == r.gun) << i;
    }
    EXPECT_EQ(CurrentGunHandling::Roster(-1), nullptr);
    EXPECT_EQ(CurrentGunHandling::Roster(9), nullptr);
}

// A shot waits for the first frame after its interval, so gaps lie between 0.1 s and 0.1 + 1/60,
// about 0.117 s. One second held therefore gives roughly 8 to 10 shots. The extra 1e-4 absorbs
// rounding.
TEST_F(GunTest, HeldGunFiresOncePerIntervalFromTheMuzzle) {
    Load(0);
    const double start = Now();
    Hold(1.0);
    ASSERT_GE(Shots(), 8);
    EXPECT_LE(Shots(), 10);
    for (size_t i = 1; i < ShotProbe::spawns.size(); ++i) {
        const double gap = ShotProbe::spawns[i].time - ShotProbe::spawns[i - 1].time;
        EXPECT_GT(gap, 0.1 - 1e-4) << i;
        EXPECT_LT(gap, 0.1 + kGunFrame + 1e-4) << i;
    }
    EXPECT_GE(ShotProbe::spawns[0].time, start);
    const auto& first = ShotProbe::spawns[0];
    EXPECT_EQ(first.name, "Shot(Clone)");
    // The shot must start at the muzzle's place in the scene and fly along its forward axis, here
    // +x.
    EXPECT_NEAR((first.position - Vector3(0, 1, 2)).magnitude(), 0, 1e-4);
    EXPECT_NEAR((first.forward - Vector3(1, 0, 0)).magnitude(), 0, 1e-4);
}

// A shot sets the shake's duration and amount but must leave decreaseFactor at 2, because another
// shake may have set it. The gun is called directly with no frame between, so the second call
// falls inside the interval and must do nothing.
TEST_F(GunTest, EachShotShakesTheCameraBrieflyAndKeepsItsFactor) {
    Load(0);
    auto* shake = engine.Find("/Camera")->GetComponent<CameraShakeNew>();
    shake->decreaseFactor = 2;  // left by a heavy enemy's shake
    shake->shakeDuration = 0;
    GunN(0)->Shoot();
    ASSERT_EQ(Shots(), 1);
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.2f);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 0.01f);
    EXPECT_FLOAT_EQ(shake->decreaseFactor, 2);
    GunN(0)->Shoot();
    EXPECT_EQ(Shots(), 1) << "inside the fire interval: no shot, no shake";
}

// The interval runs on game time, so slower time means fewer shots per real second. At scale 0.25,
// two real seconds are 0.5 game seconds, which allows 6 shots at most. Pitch follows the scale but
// stops at 0.5, so 0.25 still gives 0.5.
TEST_F(GunTest, SlowTimeStretchesTheIntervalAndLowersPitchToHalf) {
    const struct {
        float scale;
        float pitch;
    } rows[] = {{1.0f, 1.0f}, {0.7f, 0.7f}, {0.5f, 0.5f}, {0.25f, 0.5f}};
    for (const auto& r : rows) {
        Engine e(Config());
        ShotProbe::spawns.clear();
        SavedKeys::Set(SavedKeys::selectedGun, 0);
        ASSERT_TRUE(e.LoadSceneNow("guns"));
        e.Advance(0.25);
        e.SetTimeScale(r.scale);
        CurrentGunHandling* s = CurrentGunHandling::instance.get();
        s->Shoot();
        e.Advance(2.0);  // real seconds
        s->StopShoot();
        SCOPED_TRACE(r.scale);
        const double gameSeconds = 2.0 * r.scale;
        EXPECT_LE(static_cast<double>(ShotProbe::spawns.size()), gameSeconds / 0.1 + 1);
        // Uses 0.12 s, slightly more than the interval plus one frame, as the slowest pace a held
        // gun may show.
        EXPECT_GE(static_cast<double>(ShotProbe::spawns.size()), gameSeconds / 0.12 - 1);
        for (size_t i = 1; i < ShotProbe::spawns.size(); ++i)
            EXPECT_GT(ShotProbe::spawns[i].time - ShotProbe::spawns[i - 1].time, 0.1 - 1e-4);
        EXPECT_FLOAT_EQ(s->GunAt(0)->audiosource->pitch, r.pitch);
    }
}

// Follows one magazine from full to refilled. The text shows the count before the bullet leaves,
// so shot 1 reads "30/30" with 29 in the clip, and shot 30 reads "1/30" with none.
TEST_F(GunTest, FullMagazineCountsDownThenEmptiesIntoReload) {
    Load(0);
    Gun* g = GunN(0);
    set->Shoot();
    ASSERT_TRUE(StepUntil([&] { return Shots() == 1; }));
    EXPECT_EQ(AmmoText(), "30/30") << "the count before the bullet";
    EXPECT_EQ(g->Clip, 29);
    ASSERT_TRUE(StepUntil([&] { return Shots() == 30; }));
    EXPECT_EQ(AmmoText(), "1/30");
    EXPECT_EQ(g->Clip, 0);
    // An empty clip doesn't start the reload by itself. The gun stays Ready until the next attempt
    // finds nothing left.
    EXPECT_EQ(g->gunState, Gun::Ready);

    ASSERT_TRUE(StepUntil([&] { return Shots() == 31; })) << "the empty attempt still shoots";
    const double emptied = ShotProbe::spawns.back().time;
    // Compared by the order of the states, so a gun that has already moved past the reload start
    // in the same frame passes too.
    EXPECT_GE(g->gunState, Gun::ReloadStart);
    engine.Step();
    EXPECT_EQ(AmmoText(), "0/30");
    EXPECT_EQ(g->AmmoIn, 0);
    EXPECT_FALSE(HUD::_instance->cursor1->activeSelf());

    // The refill lands once, half a second into the reload; the bolt step takes a bullet.
    ASSERT_TRUE(StepUntil([&] { return g->Clip > 0; }, 1.0));
    const double refilled = Now();
    EXPECT_GE(refilled - emptied, 0.5);
    EXPECT_LT(refilled - emptied, 0.6);
    EXPECT_EQ(Shots(), 31) << "nothing fires during the reload";
    EXPECT_EQ(Pose(), 2);
    EXPECT_EQ(FigureState(), "Player_reload");
    // 29 is the refill of 30 less the one bullet that the bolt step takes.
    ASSERT_TRUE(StepUntil([&] { return g->gunState == Gun::Ready && g->Clip == 29; }, 0.2));
    EXPECT_EQ(g->AmmoIn, set->totalGunBullets);
    EXPECT_EQ(Pose(), 0);
    auto* ring = engine.Find("/Canvas/HUD/Reload")->GetComponent<GunReloadImage>();
    // The ring outlasts the reload, so it is still running when the gun is ready again.
    EXPECT_TRUE(ring->enabled());

    // Firing resumes once the figure is out of its reload pose.
    ASSERT_TRUE(StepUntil([&] { return Shots() == 32; }, 0.2));
    EXPECT_EQ(AmmoText(), "29/30");
    EXPECT_EQ(g->Clip, 28);
    set->StopShoot();
}

// 41 shots are the 40 in the clip plus the attempt on the empty one. Ending at 39 after three idle
// seconds shows that the reload filled the clip once and then gave up one bullet.
TEST_F(GunTest, InfiniteAmmoReloadLeavesClipSizeLessOne) {
    Load(1);
    Gun* g = GunN(1);
    set->Shoot();
    ASSERT_TRUE(StepUntil([&] { return Shots() == 41; }, 10));
    set->StopShoot();
    engine.Advance(3.0);
    EXPECT_EQ(g->Clip, 39) << "one refill per reload, then the bolt step's bullet";
    EXPECT_EQ(g->gunState, Gun::Ready);
    EXPECT_EQ(Shots(), 41);
}

// The reload restarts the delayed restore more than once, so the crosshair's return has to be
// timed from the last restart and not from the empty shot.
TEST_F(GunTest, RestoreSequenceBringsBackTextAndCrosshair34sAfterItsLastStart) {
    Load(0);
    Gun* g = GunN(0);
    set->Shoot();
    ASSERT_TRUE(StepUntil([&] { return Shots() == 31; }, 10));
    set->StopShoot();  // the released button lets the reload passes run without firing
    // The last restart is the pass that finds the refilled magazine.
    double lastStart = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Overwritten on each frame seen in the bolt step, so it ends as the last such frame
            // before the gun is ready. The check below guards against never having seen one.
            if (g->gunState == Gun::BoltStep) lastStart = Now();
            return g->Clip == 29 && g->gunState == Gun::Ready;
        },
        1.0));
    ASSERT_GT(lastStart, 0);
    ASSERT_TRUE(StepUntil([&] { return HUD::_instance->cursor1->activeSelf(); }, 4.0));
    EXPECT_NEAR(Now() - lastStart, Gun::kRestoreDelay, 2 * kGunFrame);
    EXPECT_EQ(AmmoText(), "29/30");
}

TEST_F(GunTest, ChainGunReloadKeepsItsPoseAndCrosshair) {
    Load(6);
    Gun* g = GunN(6);
    // With one bullet left, the second shot is already the empty attempt, so the reload begins
    // without firing 90 rounds.
    g->Clip = 1;
    set->Shoot();
    ASSERT_TRUE(StepUntil([&] { return Shots() == 2; }));
    EXPECT_EQ(Pose(), 21);
    ASSERT_TRUE(StepUntil([&] { return g->Clip == 89; }, 2.0));
    set->StopShoot();
    EXPECT_NE(Pose(), 2) << "only rifles take the reload pose";
    // Long enough for a delayed restore to have run, had the reload started one that picks the
    // rifle's crosshair.
    engine.Advance(4.0);
    EXPECT_EQ(Crosshairs(), "001") << "the restore must not bring back the rifle crosshair";
    EXPECT_EQ(AmmoText(), "89/90");
    EXPECT_FALSE(engine.Find("/Canvas/HUD/Reload")->GetComponent<GunReloadImage>()->enabled());
}

// The block comes before anything a shot would trigger: with the area reached, a shot would send
// the alert, yet neither alert nor muzzle flash may appear.
TEST_F(GunTest, FigureInReloadPoseBlocksFiring) {
    Load(0);
    Figure()->SetInteger("playerCount", 2);
    engine.Step();
    ASSERT_EQ(FigureState(), "Player_reload");
    HelicopterManager::_instance->reachedInArea = true;
    set->Shoot();
    engine.Advance(0.5);
    EXPECT_EQ(Shots(), 0);
    EXPECT_FALSE(GameManager::sendAlert);
    EXPECT_FALSE(GunN(0)->GunMuzzle->activeSelf());
}

TEST_F(GunTest, SemiAutomaticAndBoltModes) {
    // Semi-automatic: the clip counts every shot and one round is always ready. Bolt mode: the
    // ready rounds count down, the clip is untouched, and a cool-down follows every shot.
    const struct {
        // Semi-automatic fire follows the 0.1 s interval, about 17 shots in 2 s. In bolt mode
        // shots are at least 0.8 s apart, so exactly three fit.
        bool semiAuto;
        int minShots, maxShots;  // in 2 s held
    } rows[] = {{true, 16, 20}, {false, 3, 3}};
    for (const auto& r : rows) {
        Engine e(Config());
        ShotProbe::spawns.clear();
        SavedKeys::Set(SavedKeys::selectedGun, 0);
        ASSERT_TRUE(e.LoadSceneNow("guns"));
        e.Advance(0.25);
        CurrentGunHandling* s = CurrentGunHandling::instance.get();
        Gun* g = s->GunAt(0);
        g->SemiAuto = r.semiAuto;
        // A starting value that tells the modes apart: semi-automatic fire replaces it with 1,
        // while bolt mode counts it down, so three shots leave 47.
        g->AmmoIn = 50;
        s->Shoot();
        e.Advance(2.0);
        s->StopShoot();
        SCOPED_TRACE(r.semiAuto);
        const int shots = static_cast<int>(ShotProbe::spawns.size());
        EXPECT_GE(shots, r.minShots);
        EXPECT_LE(shots, r.maxShots);
        EXPECT_EQ(g->AmmoIn, r.semiAuto ? 1 : 50 - shots);
        EXPECT_EQ(g->Clip, r.semiAuto ? 30 - shots : 30);
        const std::string text = HUD::_instance->bulletsText->text;
        // The text shows the clip before the last bullet left, hence the added 1. In bolt mode the
        // clip never drops and the text stays at "30/30".
        EXPECT_EQ(text, r.semiAuto ? std::to_string(30 - shots + 1) + "/30" : "30/30");
        if (!r.semiAuto) {
            for (size_t i = 1; i < ShotProbe::spawns.size(); ++i)
                EXPECT_GE(ShotProbe::spawns[i].time - ShotProbe::spawns[i - 1].time, 0.8);
        }
    }
}

// Runs one bolt cycle. The only ready round is fired, the cool-down passes, and the bolt step
// takes one bullet from the clip, 30 to 29, with pose 2 and its start sound. At the end the ready
// rounds are back at 30 and the pose at 0.
TEST_F(GunTest, BoltStepRefillsReadyRoundsWithOneBulletOfTheClip) {
    Load(0);
    Gun* g = GunN(0);
    g->SemiAuto = false;
    g->AmmoIn = 1;
    set->Shoot();
    ASSERT_TRUE(StepUntil([&] { return Shots() == 1; }));
    // Released right after the shot, so that nothing fires again while the cycle is being watched.
    set->StopShoot();
    EXPECT_EQ(g->gunState, Gun::Cooldown);
    EXPECT_EQ(g->AmmoIn, 0);
    ASSERT_TRUE(StepUntil([&] { return g->gunState == Gun::BoltStep; }, 1.0));
    EXPECT_EQ(g->Clip, 29);
    EXPECT_EQ(Pose(), 2);
    EXPECT_EQ(Events("oneShot", "boltStart"), 1);
    ASSERT_TRUE(StepUntil([&] { return g->gunState == Gun::Ready; }, 1.0));
    EXPECT_EQ(g->AmmoIn, 30);
    EXPECT_EQ(Pose(), 0);
    EXPECT_EQ(Events("oneShot", "boltEnd"), 1);
}

// The first refill takes 30 of the 40 in the pack and the bolt step leaves 29 in the clip. Those
// 29 and one empty attempt bring the count from 31 to 61. The second refill takes the last 10,
// leaving 9 after the bolt, so the next empty attempt is shot 71. With nothing in the pack, the
// reload can't go on.
TEST_F(GunTest, LimitedReserveRefillsFromThePackUntilItRunsDry) {
    Load(0);
    Gun* g = GunN(0);
    g->InfinityAmmo = false;
    g->AmmoPack = 40;
    set->Shoot();
    ASSERT_TRUE(StepUntil([&] { return Shots() == 31; }, 10));
    ASSERT_TRUE(StepUntil([&] { return g->Clip == 29; }, 2));
    EXPECT_EQ(g->AmmoPack, 10);
    ASSERT_TRUE(StepUntil([&] { return Shots() == 61; }, 10));
    ASSERT_TRUE(StepUntil([&] { return g->Clip == 9; }, 2)) << "the last 10, less the bolt's";
    EXPECT_EQ(g->AmmoPack, 0);
    ASSERT_TRUE(StepUntil([&] { return Shots() == 71; }, 10));
    const int before = Shots();
    engine.Advance(3.0);
    set->StopShoot();
    EXPECT_EQ(Shots(), before) << "without a reserve the gun stays in its reload start";
    EXPECT_EQ(g->gunState, Gun::ReloadStart);
    EXPECT_EQ(AmmoText(), "0/30");
}

// The reload waits on its animation clip. With a name that matches none, the gun makes its one
// empty attempt, then stays in the first reload state without playing the start sound or firing
// again.
TEST_F(GunTest, GunWithoutReloadClipStaysInReloadStart) {
    Load(0);
    Gun* g = GunN(0);
    g->ReloadPose = "NoSuchClip";
    g->Clip = 0;
    set->Shoot();
    engine.Advance(2.0);
    set->StopShoot();
    EXPECT_EQ(Shots(), 1);
    EXPECT_EQ(g->gunState, Gun::ReloadStart);
    EXPECT_EQ(Events("oneShot", "reloadStart"), 0);
}

// Half a second is far below a case's five, so the count must equal the shots at first. Waiting
// 5.1 s puts even the last case past its time.
TEST_F(GunTest, EachSemiAutomaticShotThrowsACaseThatGoesAfterFiveSeconds) {
    Load(0);
    Hold(0.5);
    auto cases = [&] {
        int n = 0;
        for (GameObject* o : engine.LiveObjects())
            if (o->name == "Case(Clone)" && !o->destroyed()) ++n;
        return n;
    };
    EXPECT_EQ(cases(), Shots());
    engine.Advance(5.1);
    EXPECT_EQ(cases(), 0);
}

TEST_F(GunTest, ShotsGoAfterTheirLifetime) {
    Load(0);
    GunN(0)->LifeTimeBullet = 1.0f;
    // Shorter than the 0.1 s interval, so exactly one shot is fired, and one more second takes it
    // past its lifetime.
    Hold(0.05);
    ASSERT_EQ(Shots(), 1);
    auto shots = [&] {
        int n = 0;
        for (GameObject* o : engine.LiveObjects())
            if (o->name == "Shot(Clone)" && !o->destroyed()) ++n;
        return n;
    };
    EXPECT_EQ(shots(), 1);
    engine.Advance(1.0);
    EXPECT_EQ(shots(), 0);
}

// Key 0 means sound on, with one fire sound per shot. Key 1 must silence the sound without
// stopping the shots, which is why the spawn count is checked in both runs.
TEST_F(GunTest, FireSoundOnlyWithSoundOn) {
    for (int key : {0, 1}) {
        Engine e(Config());
        ShotProbe::spawns.clear();
        SavedKeys::Set(SavedKeys::selectedGun, 0);
        SavedKeys::Set(SavedKeys::soundKey, key);
        ASSERT_TRUE(e.LoadSceneNow("guns"));
        e.Advance(0.25);
        CurrentGunHandling::instance->Shoot();
        e.Advance(0.5);
        int fired = 0;
        for (const auto& ev : e.system<AudioSystem>()->events())
            if (ev.kind == "oneShot" && ev.clip == "fire") ++fired;
        EXPECT_EQ(fired, key == 0 ? static_cast<int>(ShotProbe::spawns.size()) : 0) << key;
        EXPECT_GT(ShotProbe::spawns.size(), 0u);
    }
}

// With an empty template nothing is spawned, but the attempt still costs a bullet, so the clip is
// the only sign that the gun fired.
TEST_F(GunTest, WithoutShotTemplateTheMagazineStillCounts) {
    Load(0);
    GunN(0)->Bullets = Prefab{};
    Hold(0.35);
    EXPECT_EQ(Shots(), 0);
    EXPECT_LT(GunN(0)->Clip, 30);
}

// Without HUD or figure the roster values must still be applied and shots must still leave from
// the scene's muzzle. The reload has to begin there as well.
TEST_F(GunTest, BareWeaponSetFiresWithoutHudOrFigure) {
    Load(3, "bare");
    EXPECT_EQ(HUD::_instance.get(), nullptr);
    Gun* g = GunN(3);
    EXPECT_EQ(g->ClipSize, 70);
    Hold(0.5);
    EXPECT_GE(Shots(), 4);
    EXPECT_NEAR((ShotProbe::spawns[0].position - Vector3(0, 0, 1)).magnitude(), 0, 1e-4);
    g->Clip = 0;
    Hold(0.2);  // the empty attempt, then a reload that writes no HUD
    EXPECT_GE(g->gunState, Gun::ReloadStart);
}

// Builds a separate gun under a holder that carries the controller. After the first frame the gun
// must have found the controller on its parent, and from then on it reports its zoom state through
// HideGun.
TEST_F(GunTest, MotionControllerTakesRecoilAndHidesTheGunWhileZooming) {
    Load(0);
    GameObject* holder = engine.CreateObject("Holder");
    auto* motor = holder->AddComponent<FPSMotionController>();
    GameObject* gunObj = engine.CreateObject("KitGun", holder);
    auto* g = gunObj->AddComponent<Gun>();
    gunObj->AddComponent<Animation>();
    g->Bullets = engine.GetPrefab("templates/Shot.json");
    g->bulletPoint = engine.Find("/Rig/Aim/Guns/Muzzle");
    g->NormalCamera = engine.Find("/Camera");
    g->KickPower = 7;
    engine.Step();
    ASSERT_EQ(g->FPSmotor.get(), motor);
    engine.Step();
    EXPECT_FALSE(motor->hides.empty());
    EXPECT_FALSE(motor->hides.back());
    // Cleared first, so the true value after Zoom can only be Zoom's own write.
    FPSInputController::hideZoomer = false;
    g->Zoom();
    EXPECT_TRUE(g->Zooming);
    EXPECT_TRUE(FPSInputController::hideZoomer);
    engine.Step();
    EXPECT_TRUE(motor->hides.back());
    // A single shot passes KickPower on unchanged, here 7, and exactly once.
    g->Shoot();
    ASSERT_EQ(motor->kicks.size(), 1u);
    EXPECT_FLOAT_EQ(motor->kicks[0], 7);

    g->Zoom();
    EXPECT_FALSE(g->Zooming);
    EXPECT_TRUE(FPSInputController::hideZoomer) << "only turning the zoom on writes the flag";
    engine.Step();
    EXPECT_FALSE(motor->hides.back());

    // With the view camera off the gun must send no requests at all, so three frames leave the
    // count unchanged.
    engine.Find("/Camera")->GetComponent<Camera>()->SetEnabled(false);
    const size_t seen = motor->hides.size();
    engine.Step(3);
    EXPECT_EQ(motor->hides.size(), seen) << "only while the view camera is on";
}

// A step of 1 moves forward, while 0 and -1 both move back, as the fourth row shows by going from
// 2 to 1. The index stops at either end: with three entries, a further 1 at index 2 stays at 2.
TEST_F(GunTest, ZoomStepsStayInsideTheList) {
    Load(0);
    Gun* g = GunN(0);
    g->ZoomFOVLists = {40, 30, 20};
    const struct {
        int plus, expected;
    } steps[] = {{1, 1}, {1, 2}, {1, 2}, {0, 1}, {-1, 0}, {-1, 0}};
    for (const auto& s : steps) {
        g->ZoomDelta(s.plus);
        EXPECT_EQ(g->IndexZoom, s.expected) << s.plus;
    }
    // The index is at 0 here, so an active gun would move to 1. Staying at 0 shows that the
    // inactive gun ignored the step, and the same check then covers an empty list.
    g->Active = false;
    g->ZoomDelta(1);
    EXPECT_EQ(g->IndexZoom, 0);
    g->Active = true;
    g->ZoomFOVLists.clear();
    g->ZoomDelta(1);
    EXPECT_EQ(g->IndexZoom, 0);
}

// While Active is false a held button neither fires nor moves the gun out of its reload state.
// Once active and Ready again, Reload starts a reload on request.
TEST_F(GunTest, InactiveGunNeitherFiresNorReloads) {
    Load(0);
    Gun* g = GunN(0);
    g->Active = false;
    g->Clip = 0;
    g->gunState = Gun::ReloadStart;
    set->Shoot();
    engine.Advance(1.0);
    set->StopShoot();
    EXPECT_EQ(Shots(), 0);
    EXPECT_EQ(g->gunState, Gun::ReloadStart);
    g->Active = true;
    g->gunState = Gun::Ready;
    g->Reload();
    EXPECT_EQ(g->gunState, Gun::ReloadStart);
}

// The fill grows evenly over 3.4 s: 1.7 s gives one half, with 0.02 allowed for frame steps. After
// 3.45 s in all, the ring must have switched itself off and set the fill back to 0, ready for the
// next reload.
TEST_F(GunTest, ReloadRingFillsOnceOver34Seconds) {
    Load(0);
    auto* ring = engine.Find("/Canvas/HUD/Reload")->GetComponent<GunReloadImage>();
    Image* img = ring->loadingImage.get();
    img->SetFillAmount(0);
    ring->SetEnabled(true);
    engine.Advance(1.7);
    EXPECT_NEAR(img->fillAmount(), 0.5f, 0.02f);
    engine.Advance(1.75);
    EXPECT_FALSE(ring->enabled());
    EXPECT_FLOAT_EQ(img->fillAmount(), 0);

    // Enabling the component is not enough to make it fill. Without coolingDown a whole second
    // must leave the fill at 0.
    ring->coolingDown = false;
    ring->SetEnabled(true);
    engine.Advance(1.0);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0) << "only a ring that is cooling down fills";
}

}  // namespace
}  // namespace vx
