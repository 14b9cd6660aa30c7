/*
 * Runs the shotgun and sniper zombies, the tank and the waypoint runner on 0.05 s frames and
 * compares what happens with exact schedules. Zombie builds one of them and notes its start time.
 * Run then steps the engine, compares health, projectile count and animCount before and after each
 * frame, and files the differences as events timed from that start. The event lists grow until a
 * test clears them, and moving the start shifts the times that follow. The runner tests have their
 * own small fixture and read positions and fields directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyShoot.h"
#include "game/enemies/EnemyShotGun.h"
#include "game/enemies/EnemySniper.h"
#include "game/enemies/EnemyTank.h"
#include "game/enemies/EnemyWayPoints.h"
#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "game/play/HUD.h"
#include "game/weapons/CameraShakeNew.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "tests/game/enemies/ZombieRecorder.h"

namespace vx {

// Marks each projectile a muzzle launches, so a test counts shots as they happen.
class FixedFireShotMark : public Component {
  public:
    static inline int made = 0;
    // The template sits under an inactive holder and does not wake, so the count rises for copies
    // alone. It is static, and the fixture sets it back to zero for each test.
    void Awake() override { ++made; }
};

VX_REFLECT(FixedFireShotMark) {}

namespace testing {
namespace {

// 0.05 s frames: every wait and delay of these routines is a whole number of frames, so events
// land on their exact times.
constexpr double kFireStep = 0.05;
// Absorbs the rounding from adding up frame times; it is far smaller than a frame, so an event one
// frame off still fails.
constexpr double kTol = 1e-6;

EngineConfig Config() {
    EngineConfig cfg = ZombieContentConfig();
    cfg.frameTime = kFireStep;
    return cfg;
}

// One change seen in a frame. The value is the health lost or the new animCount, depending on the
// list it is in.
struct Event {
    double at;  // seconds after the zombie started
    float value;
};

// Zombies that fire without moving, in a level with the tank's sound object and a main camera
// that shakes.
class FixedFireTest : public ZombieLevelFixture {
  protected:
    FixedFireTest() : ZombieLevelFixture(Config(), {0, 0, 10}, {{"tankShoot", 0.2f}}) {
        FixedFireShotMark::made = 0;
        GameObject* cam = engine.CreateObject("MainCamera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        shake = cam->AddComponent<CameraShakeNew>();
        shot = Template("Shot");
        // The mark goes on the template, so every copy a muzzle launches carries it.
        shot.root->AddComponent<FixedFireShotMark>();
        engine.Step();
        gm->playerHealth = 1000;  // long runs must not end the level
    }

    // A zombie with the test graph and a muzzle child, started this frame.
    template <class T>
    T* Zombie(const std::string& name) {
        GameObject* g = engine.CreateObject(name);
        g->AddComponent<Animator>()->controller = "fixedfire_zombie.json";
        // The muzzle and its projectile are in place before the zombie component is added and the
        // first frame runs, so they are there when its routine starts.
        auto* muzzle = engine.CreateObject("Muzzle", g)->AddComponent<EnemyShoot>();
        muzzle->projectile = shot;
        T* z = g->AddComponent<T>();
        engine.Step();
        // Read after the step, so event times count from the end of the frame in which the zombie
        // started.
        start = engine.time();
        return z;
    }

    // Steps to `until` seconds after the start, noting each fall in health, each projectile and
    // each new animCount of `animator` (when given).
    void Run(double until, Animator* animator = nullptr,
             const std::function<void()>& eachFrame = {}) {
        // Stopping a hair early keeps accumulated rounding from adding one frame too many at a
        // time such as 10.3.
        while (engine.time() - start < until - kTol) {
            const float health = gm->playerHealth;
            const int made = FixedFireShotMark::made;
            const int count = animator ? animator->GetInteger("animCount") : 0;
            engine.Step();
            const double at = engine.time() - start;
            // Losses within one frame merge into a single event, so two hits of 8 appear as 16.
            // Projectiles are filed one entry each instead.
            if (gm->playerHealth < health) hurts.push_back({at, health - gm->playerHealth});
            for (int i = made; i < FixedFireShotMark::made; ++i) shots.push_back(at);
            // Compares values and not writes, so setting animCount to what it already holds leaves
            // no event.
            if (animator && animator->GetInteger("animCount") != count)
                anims.push_back({at, static_cast<float>(animator->GetInteger("animCount"))});
            if (eachFrame) eachFrame();
        }
    }

    static ::testing::AssertionResult SameEvents(const std::vector<Event>& actual,
                                                 const std::vector<Event>& expected) {
        // Lists of different length differ outright; otherwise the comparison stops at the first
        // pair that is off in time or value.
        bool same = actual.size() == expected.size();
        for (size_t i = 0; same && i < actual.size(); ++i)
            same = std::abs(actual[i].at - expected[i].at) < kTol &&
                   std::abs(actual[i].value - expected[i].value) < 1e-4f;
        if (same) return ::testing::AssertionSuccess();
        auto show = [](const std::vector<Event>& v) {
            std::string s;
            for (const Event& e : v)
                s += " (" + std::to_string(e.at) + ", " + std::to_string(e.value) + ")";
            return s;
        };
        return ::testing::AssertionFailure()
               << "got" << show(actual) << "\nwanted" << show(expected);
    }
    static std::vector<double> Times(const std::vector<Event>& v) {
        std::vector<double> t;
        for (const Event& e : v) t.push_back(e.at);
        return t;
    }
    static ::testing::AssertionResult SameTimes(const std::vector<double>& actual,
                                                const std::vector<double>& expected) {
        // Gives every time the same zero value, so the event comparison decides on time alone.
        std::vector<Event> a, e;
        for (double t : actual) a.push_back({t, 0});
        for (double t : expected) e.push_back({t, 0});
        return SameEvents(a, e);
    }

    CameraShakeNew* shake = nullptr;
    Prefab shot;
    double start = 0;
    std::vector<Event> hurts, anims;
    std::vector<double> shots;
};

// ---------------------------------------------------------------- shotgun and sniper

TEST_F(FixedFireTest, ShotgunHurtsFiveAShotWhateverTheLevelValue) {
    for (float level : {0.0f, 2.5f, 12.0f}) {
        SCOPED_TRACE(level);
        // The lists belong to the fixture and would carry one level's events into the next.
        hurts.clear();
        shots.clear();
        anims.clear();
        GameManager::PlayerHurtValueForEnemies = level;
        auto* z = Zombie<EnemyShotGun>("ShotGunZombie");
        Run(10.3, z->GetComponent<Animator>());
        // Two shots 1 s apart, reload 2 s, idle 2 s, two shots: 8.1 s, then it starts over.
        EXPECT_TRUE(
            SameEvents(hurts, {{0.1, 5}, {1.1, 5}, {6.1, 5}, {7.1, 5}, {8.2, 5}, {9.2, 5}}));
        EXPECT_TRUE(SameTimes(shots, Times(hurts))) << "each shot hurts at once";
        // A cycle is 0.1 + 1 + 1 + 2 + 2 + 1 + 1 = 8.1 s. The shot at 8.2 adds no entry because
        // animCount has been 0 since 6.1, so the next change is the reload at 10.2.
        EXPECT_TRUE(SameEvents(anims, {{0.1, 0}, {2.1, 2}, {4.1, 3}, {6.1, 0}, {10.2, 2}}));
        // A zombie left alive would go on hurting the player during the next level's run.
        engine.Destroy(z->gameObject());
        engine.Step();
    }
}

TEST_F(FixedFireTest, SniperHurtsByTheLevelValueOnItsLongCycle) {
    for (float level : {2.5f, 4.0f}) {
        SCOPED_TRACE(level);
        hurts.clear();
        shots.clear();
        anims.clear();
        GameManager::PlayerHurtValueForEnemies = level;
        auto* z = Zombie<EnemySniper>("SniperZombie");
        // Long enough to see the second cycle begin: 17.5 + 1.5 = 19.0 for its first shot, and the
        // animation change 1 s later.
        Run(20.1, z->GetComponent<Animator>());
        // 1.5 s, then twice: shot, reload 2 s after 1 s, idle 5 s; 17.5 s a cycle.
        EXPECT_TRUE(SameEvents(hurts, {{1.5, level}, {9.5, level}, {19.0, level}}));
        EXPECT_TRUE(SameTimes(shots, Times(hurts)));
        EXPECT_TRUE(SameEvents(
            anims,
            {{1.5, 0}, {2.5, 1}, {4.5, 2}, {9.5, 0}, {10.5, 1}, {12.5, 2}, {19.0, 0}, {20.0, 1}}));
        engine.Destroy(z->gameObject());
        engine.Step();
    }
}

TEST_F(FixedFireTest, FixedFireNeedsNoAlertAndStopsForGoodOnceDeactivated) {
    GameManager::sendAlert = false;
    GameManager::PlayerHurtValueForEnemies = 3;
    auto* gun = Zombie<EnemyShotGun>("ShotGunZombie");
    auto* sniper = Zombie<EnemySniper>("SniperZombie");
    EXPECT_EQ(gun->Myself.get(), gun->gameObject());
    EXPECT_EQ(sniper->Myself.get(), sniper->gameObject());
    Run(2);
    EXPECT_FALSE(hurts.empty());
    gun->gameObject()->SetActive(false);
    sniper->gameObject()->SetActive(false);
    // One frame passes while both are inactive, so they are really off before being switched on
    // again.
    engine.Step();
    gun->gameObject()->SetActive(true);
    sniper->gameObject()->SetActive(true);
    hurts.clear();
    // The limit counts from the sniper's start, so about 38 s remain, more than two of its 17.5 s
    // cycles.
    Run(40);
    EXPECT_TRUE(hurts.empty()) << "the start steps run only at the first activation";
}

TEST_F(FixedFireTest, ShotgunWithoutAMuzzleOrHudStillHurtsOrSkips) {
    GameObject* g = engine.CreateObject("BareShotGun");
    auto* z = g->AddComponent<EnemyShotGun>();
    engine.Step();
    // This zombie is built by hand without an animator or muzzle, so the start that Zombie would
    // record is set here.
    start = engine.time();
    Run(1.2);
    EXPECT_TRUE(SameEvents(hurts, {{0.1, 5}, {1.1, 5}})) << "no animator, no muzzle: hurts go on";
    EXPECT_TRUE(shots.empty());
    EXPECT_TRUE(z->IsRunning("CheckAnimation"));
    // Without a HUD the hurt step is skipped and the routine goes on.
    engine.Destroy(engine.Find("HUD"));
    // Carries out the removal before the counting starts again.
    engine.Step();
    hurts.clear();
    // The shot due at 6.1 falls in this stretch, so the missing HUD is really met.
    Run(7);
    EXPECT_TRUE(hurts.empty());
    EXPECT_TRUE(z->IsRunning("CheckAnimation"));
}

TEST_F(FixedFireTest, RunningShotgunZombieWalksToItsPoint) {
    GameObject* point = engine.CreateObject("Cover");
    point->transform()->SetPosition({4, 0, 0});
    point->transform()->SetEulerAngles({0, 90, 0});
    GameObject* g = engine.CreateObject("ShotGunZombie");
    auto* z = g->AddComponent<EnemyShotGun>();
    z->target = point->transform();
    z->speed = 2;
    engine.Step();
    z->isRunning = true;
    // At speed 2 a frame covers 0.1, so 20 frames cover 2 units. The last frame began at x = 1.9,
    // which is why the distance reads 4 - 1.9 = 2.1.
    engine.Step(20);
    EXPECT_TRUE(Close(g->transform()->position(), {2, 0, 0}));
    EXPECT_NEAR(z->distance, 2.1f, 1e-3f) << "measured before the frame's step";
    // Another 40 frames would carry it 4 units, twice what is left, so stopping at the point is
    // put to the test.
    engine.Advance(2.0);
    EXPECT_TRUE(Close(g->transform()->position(), {4, 0, 0})) << "never past the point";
    EXPECT_TRUE(SameTurn(g->transform()->rotation(), point->transform()->rotation(), 0.5f));
}

TEST_F(FixedFireTest, FieldsAndDefaults) {
    // Built outside the engine, so the values read are the members' own initial ones, untouched by
    // any start step.
    EnemyShotGun gun;
    EXPECT_FLOAT_EQ(gun.GravityMult, 1);
    EXPECT_FLOAT_EQ(gun.Slip, 10);
    EXPECT_FLOAT_EQ(gun.rotationSpeed, 10);
    EXPECT_FLOAT_EQ(gun.DistanceToGround, 0.1f);
    EnemySniper sniper;
    EXPECT_FLOAT_EQ(sniper.GravityMult, 1);
    EXPECT_FLOAT_EQ(sniper.Slip, 10);
    EXPECT_FLOAT_EQ(sniper.DistanceToGround, 0.1f);
    EnemyWayPoints runner;
    EXPECT_FLOAT_EQ(runner.rotationSpeed, 10);

    // Collects field names in reflected order. Comparing whole vectors pins the order as well as
    // the names, so adding, renaming or moving a field fails here.
    auto names = [](const TypeInfo& t) {
        std::vector<std::string> n;
        for (const FieldInfo& f : t.fields) n.push_back(f.name);
        return n;
    };
    EXPECT_EQ(names(TypeOf<EnemyShotGun>()),
              (std::vector<std::string>{
                  "GravityMult", "Slip", "fallvelocity", "moveDirection", "Myself",
                  "characterController", "isRunning", "isRunRandomly", "target", "speed",
                  "distance", "time", "currentTargetPos", "wayPointList", "targetWayPoint",
                  "rotationSpeed", "currentWayPoint", "DistanceToGround", "isGrounded"}));
    EXPECT_EQ(
        names(TypeOf<EnemySniper>()),
        (std::vector<std::string>{"GravityMult", "Slip", "fallvelocity", "moveDirection", "Myself",
                                  "characterController", "DistanceToGround", "isGrounded"}));
    EXPECT_EQ(
        names(TypeOf<EnemyTank>()),
        (std::vector<std::string>{"isAlert", "isActive", "randomShootTime", "isHitByTankBullet"}));
    EXPECT_EQ(names(TypeOf<EnemyWayPoints>()),
              (std::vector<std::string>{"isRunRandomly", "speed", "wayPointList", "targetWayPoint",
                                        "rotationSpeed", "currentWayPoint"}));
    EXPECT_TRUE(TypeOf<EnemyTank>().FindStatic("instance"));
    // Invoke finds this method by its name, so it has to be reflected.
    EXPECT_TRUE(TypeOf<EnemyTank>().FindMethod("ShakeScreen"));
}

// ---------------------------------------------------------------- ground test

TEST_F(FixedFireTest, GroundCheckCases) {
    GameObject* ground = engine.CreateObject("Ground");
    // The box is 1 high and centred at -0.5, which puts its top at y = 0, so a case's height is
    // the object's own y.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    enum class Body { None, Box, DisabledBox, Controller };
    const struct {
        const char* name;
        Body body;
        float height;  // of the object above the ground's top
        float distanceToGround;
        bool moveDown;  // a controller move that may touch ground
        bool expected;
    } cases[] = {
        {"no collider", Body::None, 0.15f, 0.1f, false, false},
        {"box, ground within reach", Body::Box, 0.15f, 0.1f, false, true},
        {"box, ground beyond reach", Body::Box, 0.25f, 0.1f, false, false},
        {"box, longer reach", Body::Box, 0.25f, 0.2f, false, true},
        {"disabled box over ground", Body::DisabledBox, 0.15f, 0.1f, false, false},
        {"controller resting on ground", Body::Controller, 1.05f, 0.1f, true, true},
        {"controller in the air", Body::Controller, 1.05f, 0.1f, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both zombie types run through every case and must give the same answers.
        for (bool sniper : {false, true}) {
            GameObject* g = engine.CreateObject("Zombie");
            g->transform()->SetPosition({0, c.height, 0});
            if (c.body == Body::Box || c.body == Body::DisabledBox) {
                auto* box = g->AddComponent<BoxCollider>();
                // Half the box is 0.1, so at height 0.15 its underside is 0.05 above the ground,
                // within a reach of 0.1. At 0.25 the gap is 0.15, which needs the reach of 0.2.
                box->SetSize({0.2f, 0.2f, 0.2f});
                box->SetEnabled(c.body == Body::Box);
            }
            if (c.body == Body::Controller) g->AddComponent<CharacterController>();
            // The call and the field are reached through these two, so the checks below serve both
            // types.
            std::function<bool()> check;
            bool* field = nullptr;
            if (sniper) {
                auto* z = g->AddComponent<EnemySniper>();
                z->DistanceToGround = c.distanceToGround;
                check = [z] { return z->GroundChecking(); };
                field = &z->isGrounded;
            } else {
                auto* z = g->AddComponent<EnemyShotGun>();
                z->DistanceToGround = c.distanceToGround;
                check = [z] { return z->GroundChecking(); };
                field = &z->isGrounded;
            }
            engine.Step();
            if (c.moveDown) {
                auto* cc = g->GetComponent<CharacterController>();
                // A controller knows about ground from its last move. Pushing it down 0.2 from
                // 1.05 makes contact, while the case at the same height without a move stays
                // ungrounded.
                cc->Move({0, -0.2f, 0});
                ASSERT_TRUE(cc->isGrounded());
            }
            EXPECT_EQ(check(), c.expected) << (sniper ? "sniper" : "shotgun");
            // The controller that was moved by hand is checked through the direct call alone; the
            // others must also show the result in the field after a frame.
            if (!c.moveDown) {
                engine.Step();
                EXPECT_EQ(*field, c.expected) << "read every frame";
            }
            // Clears the spot before the next zombie is put there.
            engine.Destroy(g);
            engine.Step();
        }
    }
}

// ---------------------------------------------------------------- tank

class TankTest : public FixedFireTest {
  protected:
    EnemyTank* Tank() {
        tank = Zombie<EnemyTank>("Tank");
        return tank;
    }
    // Raises the alert and notes each shot's time with the spacing drawn at it.
    void Alert(double until) {
        GameManager::sendAlert = true;
        Run(until, nullptr, [this] {
            // Read in the frame of the shot, while the field still holds the wait drawn for it.
            // One entry a frame is enough, as shells are at least 4 s apart.
            if (shots.size() > drawn.size()) drawn.push_back(tank->randomShootTime);
        });
    }
    int Sounds() const {
        int n = 0;
        // Goes through the whole audio record, so the result counts from the beginning of the
        // test.
        for (const AudioEvent& e : engine.system<AudioSystem>()->events())
            if (e.clip == "tankShoot" && e.kind == "play") ++n;
        return n;
    }
    EnemyTank* tank = nullptr;
    // Entry i is the wait in seconds that follows shot i.
    std::vector<int> drawn;
};

TEST_F(TankTest, WaitsForTheAlertThenFiresThreeShellsACycle) {
    GameManager::sendAlert = false;
    Tank();
    EXPECT_EQ(EnemyTank::instance.get(), tank);
    EXPECT_TRUE(tank->isActive);
    EXPECT_FALSE(tank->isAlert);
    Run(20);
    EXPECT_TRUE(shots.empty() && hurts.empty()) << "nothing before the alert";
    // Moves the zero point to the moment of the alert, so the times below do not include the 20
    // quiet seconds.
    start = engine.time();
    Alert(60);
    EXPECT_TRUE(tank->isAlert);
    ASSERT_GE(shots.size(), 4u);
    ASSERT_EQ(drawn.size(), shots.size());
    // 1 s, then each shell followed by the spacing drawn at it; the cycle starts over after the
    // third with its 1 s.
    EXPECT_NEAR(shots[0], kFireStep + 1, kTol) << "the alert is read in the frame after it rose";
    EXPECT_NEAR(shots[1] - shots[0], drawn[0], kTol);
    EXPECT_NEAR(shots[2] - shots[1], drawn[1], kTol);
    // The third wait is followed by the next cycle's opening second: a draw of 5 puts the fourth
    // shell 6 s after the third.
    EXPECT_NEAR(shots[3] - shots[2], drawn[2] + 1, kTol);
    // 8 half a second after each shell, 16 after the second.
    std::vector<Event> expected;
    // A shell fired in the last half second lands after the run and has no hurt to expect. Index 1
    // of every three is the double hit.
    for (size_t i = 0; i < shots.size() && shots[i] + 0.5 <= 60; ++i)
        expected.push_back({shots[i] + 0.5, i % 3 == 1 ? 16.0f : 8.0f});
    EXPECT_TRUE(SameEvents(hurts, expected));
    EXPECT_EQ(Sounds(), static_cast<int>(shots.size()));
}

TEST_F(TankTest, SecondShellHurtsTwiceAndEachHitShakesTheCamera) {
    Tank();
    Alert(1.1);
    ASSERT_EQ(shots.size(), 1u);
    // The first shell has been fired at 1.05 s but lands at 1.55 s. Clearing both fields in
    // between shows that the landing sets them, not the launch.
    tank->isHitByTankBullet = false;
    shake->shakeDuration = 0;
    Run(1.6);
    ASSERT_EQ(hurts.size(), 1u);
    EXPECT_FLOAT_EQ(hurts[0].value, 8);
    EXPECT_TRUE(tank->isHitByTankBullet);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 0.05f);
    EXPECT_FLOAT_EQ(shake->decreaseFactor, 2);
    // The camera wears the shake down by frame time times the factor, 0.05 x 2 = 0.1, leaving 0.9.
    EXPECT_NEAR(shake->shakeDuration, 1 - kFireStep * 2, 1e-4f) << "a 1 s shake, one frame worn";

    // The second shell: two scheduled calls land together.
    Run(shots[0] + drawn[0] + 0.5);
    ASSERT_EQ(shots.size(), 2u);
    ASSERT_EQ(hurts.size(), 2u);
    EXPECT_NEAR(hurts[1].at, shots[1] + 0.5, kTol);
    EXPECT_FLOAT_EQ(hurts[1].value, 16);
}

TEST_F(TankTest, ShakeScreenHurtsEightAndMarksTheTankBullet) {
    Tank();
    const float before = gm->playerHealth;
    tank->ShakeScreen();
    EXPECT_FLOAT_EQ(gm->playerHealth, before - 8);
    EXPECT_TRUE(tank->isHitByTankBullet);
    // No frame has run since the direct call, so the full second is still there.
    EXPECT_FLOAT_EQ(shake->shakeDuration, 1);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 0.05f);
    EXPECT_FLOAT_EQ(shake->decreaseFactor, 2);
    // By name, as the shell schedules it.
    tank->Invoke("ShakeScreen", 0.5f);
    engine.Advance(0.5);
    EXPECT_FLOAT_EQ(gm->playerHealth, before - 16);
}

TEST_F(TankTest, SilentWhileSoundIsOff) {
    SavedKeys::Set(SavedKeys::soundKey, 1);
    // Silence concerns the sound alone: the shell is still fired.
    Tank();
    Alert(1.1);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(Sounds(), 0);
    SavedKeys::Set(SavedKeys::soundKey, 0);
}

TEST_F(TankTest, ShootTimeIsAlwaysFourToSeven) {
    std::set<int> seen;
    std::vector<GameObject*> many;
    // Every tank draws a first value when it starts, so one frame yields 400 draws.
    for (int i = 0; i < 400; ++i) many.push_back(engine.CreateObject("Tank"));
    for (GameObject* g : many) g->AddComponent<EnemyTank>();
    engine.Step();
    for (GameObject* g : many) {
        seen.insert(g->GetComponent<EnemyTank>()->randomShootTime);
        engine.Destroy(g);
    }
    EXPECT_EQ(seen, (std::set<int>{4, 5, 6, 7}));
    // And the draws a firing tank makes at each shell.
    Tank();
    Alert(300);
    // Holds even for the slowest draws: a cycle is at most 1 + 3 x 7 = 22 s, so 13 cycles give 39
    // shells by 286 s and two more follow before 300 s.
    ASSERT_GT(drawn.size(), 40u);
    const std::set<int> fired(drawn.begin(), drawn.end());
    EXPECT_EQ(fired, (std::set<int>{4, 5, 6, 7}));
}

TEST_F(TankTest, RoutineEndsAtItsNextStartOnceInactive) {
    Tank();
    Alert(1.1);
    ASSERT_EQ(shots.size(), 1u);
    // The flag is read where a cycle begins, so the two shells left in this one are still fired.
    tank->isActive = false;
    Run(40);
    EXPECT_EQ(shots.size(), 3u) << "the cycle under way finishes";
    EXPECT_FALSE(tank->IsRunning("CheckAnimations"));
}

TEST_F(TankTest, HitZoneStopsTheRoutineByItsName) {
    Tank();
    Alert(1.1);
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_TRUE(tank->IsRunning(EnemyTank::kFiringRoutine));
    tank->isActive = false;
    // Stopping by name cuts the cycle at once, unlike the flag alone. The landing was scheduled
    // separately when the shell was fired, so it still comes.
    tank->StopCoroutine(EnemyTank::kFiringRoutine);
    Run(40);
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_EQ(hurts.size(), 1u) << "the shell already fired still lands";
}

// ---------------------------------------------------------------- waypoint runner

class WayPointsTest : public EnemyFixture {
  protected:
    WayPointsTest() : EnemyFixture(Config()) {}
    Ref<Transform> Point(Vector3 at) {
        GameObject* g = engine.CreateObject("Point");
        g->transform()->SetPosition(at);
        return g->transform();
    }
    EnemyWayPoints* Runner(std::vector<Ref<Transform>> points, int speed = 4) {
        GameObject* g = engine.CreateObject("Runner");
        runner = g->AddComponent<EnemyWayPoints>();
        // List, speed and run flag are set before any frame, because the first step already picks
        // a target and moves. A second call leaves the earlier runner in the scene but points the
        // tests at the new one.
        runner->wayPointList = std::move(points);
        runner->speed = speed;
        runner->isRunRandomly = true;
        return runner;
    }
    EnemyWayPoints* runner = nullptr;
};

TEST_F(WayPointsTest, RunsThePointsInTurnAndStopsAtTheLast) {
    auto a = Point({2, 0, 0}), b = Point({2, 0, 2}), c = Point({0, 0, 2});
    Runner({a, b, c});  // 0.2 a frame: 10 frames a leg
    engine.Step();
    EXPECT_EQ(runner->targetWayPoint.get(), a.get());
    // The step above was the first of the leg's ten frames, so nine more complete it.
    engine.Step(9);
    EXPECT_TRUE(Close(runner->transform()->position(), {2, 0, 0}));
    EXPECT_EQ(runner->currentWayPoint, 1);
    EXPECT_EQ(runner->targetWayPoint.get(), b.get());
    engine.Step(10);
    EXPECT_EQ(runner->currentWayPoint, 2);
    EXPECT_TRUE(runner->isRunRandomly);
    engine.Step(10);
    EXPECT_TRUE(Close(runner->transform()->position(), {0, 0, 2}));
    // At the last point the run flag drops and the index returns to 0, yet the target stays on the
    // last point. Running again therefore needs the flag raised from outside.
    EXPECT_FALSE(runner->isRunRandomly);
    EXPECT_EQ(runner->currentWayPoint, 0);
    EXPECT_EQ(runner->targetWayPoint.get(), c.get());
    engine.Advance(2);
    EXPECT_TRUE(Close(runner->transform()->position(), {0, 0, 2})) << "it stays at the last";
    EXPECT_FALSE(Logged("CurrentSecondTypeAnimations")) << "no Enemy rides it";
}

TEST_F(WayPointsTest, TurnsTowardThePointAtItsRate) {
    auto side = Point({10, 0, 0});
    // Speed 0 leaves the turn as the one movement. A frame turns 0.05 radians, about 2.9 degrees,
    // and the quarter turn of 1.57 radians is done well within the 3 s below.
    Runner({side}, 0)->rotationSpeed = 1;  // radians per second
    engine.Step();
    const float turned = Vector3::Angle(Vector3::forward(), runner->transform()->forward());
    EXPECT_NEAR(turned, kFireStep * Mathf::Rad2Deg, 1e-2f);
    engine.Advance(3);
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), runner->transform()->forward()), 0, 1e-2f);
}

TEST_F(WayPointsTest, StandsStillUntilToldToRun) {
    auto a = Point({2, 0, 0});
    Runner({a})->isRunRandomly = false;
    engine.Advance(1);
    EXPECT_EQ(runner->targetWayPoint.get(), a.get()) << "the target is taken all the same";
    EXPECT_TRUE(Close(runner->transform()->position(), {0, 0, 0}));
    EXPECT_EQ(runner->currentWayPoint, 0);
}

TEST_F(WayPointsTest, RouteEndAsksTheRidingEnemyOnceAndGoesOn) {
    auto a = Point({1, 0, 0});
    Runner({a});
    // The enemy sits on a child of the runner, so the end of the route has to look below the
    // runner to find it.
    GameObject* rider = engine.CreateObject("Rider", runner->gameObject());
    rider->AddComponent<Enemy>();
    engine.Advance(1);
    EXPECT_FALSE(runner->isRunRandomly);
    const auto lines = [&] {
        int n = 0;
        for (const std::string& l : engine.log().Lines())
            if (l.find("CurrentSecondTypeAnimations") != std::string::npos) ++n;
        return n;
    };
    EXPECT_EQ(lines(), 1);
    // A second run to the end says nothing new.
    runner->isRunRandomly = true;
    // Put back at the origin so there is a route to walk again; the end is reached a second time
    // without a second line.
    runner->transform()->SetPosition({0, 0, 0});
    engine.Advance(1);
    EXPECT_FALSE(runner->isRunRandomly);
    EXPECT_EQ(lines(), 1);
}

TEST_F(WayPointsTest, EmptyPointsAndEmptyListsAreHandled) {
    auto b = Point({0, 0, 2});
    // The gap comes first, so the runner must pass over it before it has any target to walk to.
    Runner({Ref<Transform>{}, b});
    engine.Advance(1);
    EXPECT_TRUE(Close(runner->transform()->position(), {0, 0, 2}));
    EXPECT_FALSE(runner->isRunRandomly);
    EXPECT_TRUE(Logged("waypoint 0 is empty"));

    Runner({});
    engine.Advance(0.5);
    // With an empty list the end of a route is not reached, so the run flag stays up and the
    // runner stays where it is.
    EXPECT_TRUE(runner->isRunRandomly) << "nothing to run";
    EXPECT_TRUE(Close(runner->transform()->position(), {0, 0, 0}));
}

}  // namespace
}  // namespace testing
}  // namespace vx
