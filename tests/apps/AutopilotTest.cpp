#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "apps/vantorix/Autopilot.h"
#include "game/enemies/DamageManager.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/SavedKeys.h"
#include "game/play/CivilianHealthManager.h"
#include "game/play/GameManager.h"
#include "game/play/HelicopterManager.h"
#include "game/weapons/CurrentGunHandling.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Hit_Helicopter.h"
#include "game/weapons/Hit_Tank.h"
#include "game/weapons/InputControllerMobile.h"
#include "game/weapons/RotationController.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace vx {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// The real level scene played by the autopilot alone: after the load, the test only ticks the
// pilot and steps the engine, so whatever happens comes from the pilot's touches and presses.
class AutopilotTest : public ::testing::Test {
  protected:
    void Load(int level) {
        LevelSelection::selectedLevel = level;
        ASSERT_TRUE(engine.LoadSceneNow("0_InGame"));
        engine.Step();  // the level controller registers itself when the scene starts
        gm = GameManager::_instance.get();
        ASSERT_NE(gm, nullptr);
    }
    // Plays until `done` holds or `seconds` of game time have passed; true when it held.
    bool Play(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t <= seconds; t += engine.frameTime()) {
            if (done()) return true;
            pilot.Tick();
            for (auto& e : pilot.TakeEvents()) events.push_back(std::move(e));
            engine.Step();
        }
        return done();
    }
    bool LevelCompleteLoaded() const { return engine.activeSceneName() == "0_LevelCompleted"; }
    bool Did(const std::string& what) const {
        for (const auto& e : events)
            if (e.find(what) != std::string::npos) return true;
        return false;
    }
    Gun* ActiveGun() const {
        return CurrentGunHandling::instance ? CurrentGunHandling::instance->ActiveGun() : nullptr;
    }

    Engine engine;
    Autopilot pilot{engine};
    GameManager* gm = nullptr;
    std::vector<std::string> events;
};

struct LevelCase {
    int level;
    std::vector<int> targets;
    bool launcher;  // the level's HUD offers the launcher
    float hurt;     // the level's value for the zombies' volleys
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class AutopilotLevelTest : public AutopilotTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(AutopilotLevelTest, WinsFromTheIntroToTheLevelCompleteScene) {
    const LevelCase& c = GetParam();
    Load(c.level);
    EXPECT_FLOAT_EQ(GameManager::PlayerHurtValueForEnemies, c.hurt);
    float lowest = 100;
    ASSERT_TRUE(Play(
        [&] {
            if (GameManager* now = GameManager::_instance.get())
                lowest = std::min(lowest, now->playerHealth);
            return LevelCompleteLoaded();
        },
        90))
        << "scene " << engine.activeSceneName() << ", kills " << GameManager::enemiesKilled;
    // The zombies fought back and the pilot still won.
    EXPECT_LT(lowest, 100);
    EXPECT_GT(lowest, 0);

    EXPECT_EQ(engine.sceneLoads().back(), "0_LevelCompleted");
    const int needed = std::accumulate(c.targets.begin(), c.targets.end(), 0);
    EXPECT_GE(GameManager::enemiesKilled, needed);
    EXPECT_EQ(GameManager::levelReward,
              500 * GameManager::enemiesKilled + 150 * GameManager::headShot);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::unlockLevels), c.level + 1);
    EXPECT_FALSE(GameManager::isLevelFailed);

    // Everything went through the cards, the aim zone and the HUD's buttons.
    const Autopilot::Stats& s = pilot.stats();
    EXPECT_TRUE(Did("presses /Canvas/IntroCard/Continue"));
    EXPECT_GE(s.firePresses, 1);
    EXPECT_EQ(s.zooms, static_cast<int>(c.targets.size())) << "one zoom per combat area";
    EXPECT_EQ(s.launcherSwitches, c.launcher ? 1 : 0);
    EXPECT_EQ(Did("takes the launcher"), c.launcher);
    EXPECT_THAT(engine.log().Lines(), Not(Contains(HasSubstr("refused"))))
        << "the pilot presses only what a finger could reach";
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotLevelTest,
                         ::testing::Values(LevelCase{2, {3, 4}, false, 1.0f},
                                           LevelCase{3, {2, 3, 3}, true, 3.0f},
                                           LevelCase{4, {4, 4}, true, 2.5f}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// The covered spare of each level-2 area is never shot at: its kill would not be seen by the
// shot's kill ray, so the pilot turns to the zombies it can count.
TEST_F(AutopilotTest, LeavesCoveredAndUnreachableZombiesAlone) {
    Load(2);
    ASSERT_TRUE(Play([&] { return GameManager::isLevelComplete; }, 60));
    EXPECT_TRUE(Did("skips Zombie1_4: out of sight"));
    EXPECT_TRUE(Did("skips Zombie2_5: out of sight"));
    EXPECT_FALSE(Did("fires at Zombie1_4"));
    EXPECT_FALSE(Did("fires at Zombie2_5"));
    EXPECT_EQ(GameManager::enemiesKilled, 7) << "no kill beyond the targets";
}

// A magazine run dry mid-area: the pilot lets go of the fire button while the gun reloads and
// fires again once it is ready.
TEST_F(AutopilotTest, WaitsOutAReloadAndFightsOn) {
    Load(2);
    ASSERT_TRUE(Play([&] { return gm->currentArea == 1; }, 30));
    Gun* gun = ActiveGun();
    ASSERT_NE(gun, nullptr);
    gun->Clip = 1;  // one round left: the second kill empties the magazine
    bool reloaded = false;
    int heldFrames = 0, mostHeldFrames = 0;
    ASSERT_TRUE(Play(
        [&] {
            const bool reloading =
                gun->gunState != Gun::Ready || CurrentGunHandling::PlayerStateIs("Player_reload");
            reloaded = reloaded || reloading;
            heldFrames = reloading && CurrentGunHandling::instance->shooting ? heldFrames + 1 : 0;
            mostHeldFrames = std::max(mostHeldFrames, heldFrames);
            return GameManager::enemiesKilled == 3;
        },
        20));
    EXPECT_TRUE(reloaded);
    // The attempt that finds the magazine empty starts the reload; the pilot sees it and lets go.
    EXPECT_LE(mostHeldFrames, 1) << "the fire button is let go during the reload";
    EXPECT_EQ(gun->Clip, gun->ClipSize - 2) << "a reload leaves ClipSize - 1, then one shot";
}

// The launcher on level 4: taken once, its rounds fired one by one, then the rifle is back and
// the weapon button is not pressed again.
TEST_F(AutopilotTest, TakesTheLauncherOnceAndFiresEveryRound) {
    Load(4);
    ASSERT_TRUE(Play(
        [&] { return CurrentGunHandling::instance && !CurrentGunHandling::instance->canChange; },
        40));
    ASSERT_TRUE(Play([&] { return CurrentGunHandling::instance->selectedGun == 0; }, 2));
    EXPECT_EQ(pilot.stats().launcherSwitches, 1);
    const Gun* launcher = CurrentGunHandling::instance->GunAt(CurrentGunHandling::kLauncher);
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->AmmoIn, 0);
    EXPECT_GE(GameManager::enemiesKilled, 3) << "each grenade's kill ray counted its zombie";
    ASSERT_TRUE(Play([&] { return LevelCompleteLoaded(); }, 60));
    EXPECT_EQ(pilot.stats().launcherSwitches, 1);
}

// A machine in the first area of level 2, standing where a zombie stood, with the zombies gone:
// the pilot takes it for a target by its tag and shoots its zone's health down. A machine is
// near enough for the short ray, so unlike a zombie it is not left alone for it.
class AutopilotMachineTest : public AutopilotTest,
                             public ::testing::WithParamInterface<std::string> {
  protected:
    // Hit zone of the machine's kind, with `health` points.
    GameObject* PlaceMachine(Vector3 at, int health) {
        GameObject* m = engine.CreateObject("Machine");
        m->tag = GetParam();
        m->transform()->SetPosition(at);
        m->AddComponent<BoxCollider>()->SetSize(Vector3(3, 2, 3));
        if (GetParam() == "TankAi")
            m->AddComponent<Hit_Tank>()->objectHealth = health;
        else
            m->AddComponent<Hit_Helicopter>()->objectHealth = health;
        return m;
    }
    int Health(GameObject* m) const {
        if (auto* t = m->GetComponent<Hit_Tank>()) return t->objectHealth;
        return m->GetComponent<Hit_Helicopter>()->objectHealth;
    }
};

TEST_P(AutopilotMachineTest, ShootsTheMachineDown) {
    Load(2);
    ASSERT_TRUE(Play([&] { return gm->currentArea == 1; }, 30));
    GameObject* group = HelicopterManager::_instance->allEnemiesChild[0].get();
    ASSERT_NE(group, nullptr);
    // Nearer than a zombie may stand, so only a machine is shot at from here.
    const Vector3 hover = gm->mainHelicopter->transform()->position();
    const Vector3 far = group->GetComponentInChildren<DamageManager>(true)->transform()->position();
    const Vector3 at = hover + (far - hover).normalized() * 15.0f + Vector3(0, -6, 0);
    group->SetActive(false);
    GameObject* machine = PlaceMachine(at, 6);

    ASSERT_TRUE(Play([&] { return Health(machine) <= 0; }, 20)) << "health " << Health(machine);
    EXPECT_TRUE(Did("fires at Machine"));
    EXPECT_FALSE(Did("skips Machine: too near"));
    EXPECT_EQ(GameManager::enemiesKilled, 0) << "no zombie was there to count";
    // Down is down: the pilot lets go instead of firing on.
    const int presses = pilot.stats().firePresses;
    Play([] { return false; }, 2);
    EXPECT_EQ(pilot.stats().firePresses, presses);
    EXPECT_FALSE(CurrentGunHandling::instance->shooting);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AutopilotMachineTest,
                         ::testing::Values(std::string("TankAi"), std::string("HelicopterAi")),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param == "TankAi" ? std::string("Tank") : "Helicopter";
                         });

// Whatever the stored sensitivity, the pilot scales its drags by the rig's gain.
class AutopilotSensitivityTest : public AutopilotTest,
                                 public ::testing::WithParamInterface<float> {};

TEST_P(AutopilotSensitivityTest, WinsLevelTwo) {
    SavedKeys::Set(SavedKeys::sensitivity, GetParam());
    Load(2);
    ASSERT_TRUE(Play([&] { return gm->currentArea == 1; }, 30));
    auto* rig = gm->mainHelicopter->GetComponentInChildren<RotationController>(true);
    ASSERT_NE(rig, nullptr);
    EXPECT_FLOAT_EQ(rig->sensitivityX, *RotationController::GainFor(GetParam()));
    ASSERT_TRUE(Play([&] { return LevelCompleteLoaded(); }, 90));
    EXPECT_GE(GameManager::enemiesKilled, 7);
}

INSTANTIATE_TEST_SUITE_P(Gains, AutopilotSensitivityTest, ::testing::Values(0.1f, 6.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return info.param < 1 ? std::string("Slowest") : "Fastest";
                         });

// Without a working aim zone or fire button the pilot gets nowhere: it acts through them alone.
TEST_F(AutopilotTest, KillsNothingWhenTheFireButtonIsUnbound) {
    Load(2);
    for (Button* b : gm->_hud->GetComponentsInChildren<Button>(true)) b->onPointerDown.clear();
    Play([] { return false; }, 30);
    EXPECT_EQ(GameManager::enemiesKilled, 0);
    EXPECT_EQ(pilot.stats().firePresses, 0);
    EXPECT_EQ(gm->currentArea, 1) << "the intro's cards were still pressed";
}

TEST_F(AutopilotTest, KillsNothingWhenTheRigIgnoresTheFinger) {
    Load(2);
    auto* touch = gm->mainHelicopter->GetComponentInChildren<InputControllerMobile>(true);
    ASSERT_NE(touch, nullptr);
    touch->SetEnabled(false);
    Play([] { return false; }, 30);
    EXPECT_EQ(GameManager::enemiesKilled, 0);
    EXPECT_GT(pilot.stats().targetsSkipped, 0) << "it gave up on targets it never reached";
}

// A pilot that never fires loses: the zombies that fire from the moment their area is shown
// wear the player's health down to nothing, the defeat sequence runs, and the failed-level
// scene loads; on an early level and on a later one.
class AutopilotHoldFireTest : public AutopilotTest, public ::testing::WithParamInterface<int> {};

TEST_P(AutopilotHoldFireTest, LosesTheLevelWhenItHoldsFire) {
    Load(GetParam());
    pilot.SetHoldFire(true);
    float health = 100;
    ASSERT_TRUE(Play(
        [&] {
            if (GameManager* now = GameManager::_instance.get()) health = now->playerHealth;
            return engine.activeSceneName() == "0_LevelFailed";
        },
        150))
        << "health " << health;
    EXPECT_LE(health, 0);
    EXPECT_TRUE(GameManager::isLevelFailed);
    EXPECT_FALSE(GameManager::isLevelComplete);
    EXPECT_EQ(GameManager::enemiesKilled, 0);
    EXPECT_EQ(pilot.stats().firePresses, 0);
    EXPECT_EQ(engine.sceneLoads().back(), "0_LevelFailed");
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotHoldFireTest, ::testing::Values(3, 12),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// On a level with civilians, time runs against the player too: with the zombies unable to
// wear the player down, the civilians' bar drains from the moment the HUD is up, and 200 s
// later the level is lost on time.
TEST_F(AutopilotTest, TheCiviliansBarEndsLevelSevenOnTime) {
    Load(7);
    pilot.SetHoldFire(true);
    gm->playerHealth = 1e6f;
    ASSERT_TRUE(gm->CivilianHealthBar);
    const Ref<Image> bar = gm->CivilianHealthBar;
    double hudAt = -1, overAt = -1;
    float fillAtOver = 1, health = 0;
    ASSERT_TRUE(Play(
        [&] {
            if (hudAt < 0 && gm->_hud->activeSelf()) hudAt = engine.time();
            if (overAt < 0 && GameManager::_instance && gm->civilansKilledPanel->activeSelf()) {
                overAt = engine.time();
                fillAtOver = bar->fillAmount();
                health = gm->playerHealth;
            }
            return engine.activeSceneName() == "0_LevelFailed";
        },
        260));
    ASSERT_GT(hudAt, 0);
    ASSERT_GT(overAt, 0) << "the panel shows when the civilians are gone";
    EXPECT_NEAR(overAt - hudAt, 200, 1.1);
    EXPECT_LE(fillAtOver, 1e-5f) << "the bar ran empty";
    EXPECT_GT(health, 0) << "the player was still alive";
    EXPECT_TRUE(GameManager::isLevelFailed);
    EXPECT_FALSE(GameManager::isLevelComplete);
    EXPECT_EQ(engine.sceneLoads().back(), "0_LevelFailed");
}

TEST_F(AutopilotTest, HoldingFireKeepsTheButtonUp) {
    Load(2);
    pilot.SetHoldFire(true);
    Play([&] { return gm->currentArea == 1; }, 30);
    Play([] { return false; }, 5);
    EXPECT_EQ(pilot.stats().firePresses, 0);
    EXPECT_EQ(GameManager::enemiesKilled, 0);
}

// ---------------------------------------------------------------- the whole ladder

struct LadderCase {
    int level;
    uint32_t seed;
};

void PrintTo(const LadderCase& c, std::ostream* os) {
    *os << "level " << c.level << ", seed " << c.seed;
}

std::vector<LadderCase> Ladder() {
    std::vector<LadderCase> cases;
    for (int level = 2; level <= 20; ++level)
        for (uint32_t seed = 1; seed <= 3; ++seed) cases.push_back({level, seed});
    return cases;
}

// Every level from 2 to 20, played by the pilot alone for three seeds: the zombies and the
// machines fight back, and the pilot wins each level with health left, the next level
// unlocked and the level's result screen (the main menu after the last) loading.
class AutopilotLadderTest : public ::testing::TestWithParam<LadderCase> {
  protected:
    void SetUp() override {
        EngineConfig cfg;
        cfg.seed = GetParam().seed;
        engine = std::make_unique<Engine>(cfg);
        pilot = std::make_unique<Autopilot>(*engine);
    }
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Autopilot> pilot;
};

TEST_P(AutopilotLadderTest, WinsWithHealthLeft) {
    const int n = GetParam().level;
    LevelSelection::selectedLevel = n;
    ASSERT_TRUE(engine->LoadSceneNow("0_InGame"));
    engine->Step();
    GameManager* gm = GameManager::_instance.get();
    ASSERT_NE(gm, nullptr);
    const HelicopterManager* hm = HelicopterManager::_instance.get();
    ASSERT_NE(hm, nullptr);
    const int needed = std::accumulate(hm->allTargetsList.begin(), hm->allTargetsList.end(), 0);

    float lowest = 100, atVictory = -1;
    for (double t = 0; t < 150 && engine->activeSceneName() == "0_InGame";
         t += engine->frameTime()) {
        pilot->Tick();
        engine->Step();
        if (GameManager* now = GameManager::_instance.get()) {
            if (!GameManager::isLevelComplete) lowest = std::min(lowest, now->playerHealth);
            if (GameManager::isLevelComplete && atVictory < 0) atVictory = now->playerHealth;
        }
    }
    ASSERT_TRUE(GameManager::isLevelComplete)
        << "scene " << engine->activeSceneName() << ", kills " << GameManager::enemiesKilled
        << ", health " << lowest;
    EXPECT_GT(atVictory, 0);
    EXPECT_GT(lowest, 0);
    EXPECT_LT(lowest, 100) << "the zombies fought back";
    EXPECT_FALSE(GameManager::isLevelFailed);
    EXPECT_GE(GameManager::enemiesKilled, needed);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::unlockLevels), n + 1);
    EXPECT_EQ(engine->activeSceneName(), n < 20 ? "0_LevelCompleted" : "0_Loading");
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotLadderTest, ::testing::ValuesIn(Ladder()),
                         [](const ::testing::TestParamInfo<LadderCase>& info) {
                             return "Level" + std::to_string(info.param.level) + "Seed" +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace vx
