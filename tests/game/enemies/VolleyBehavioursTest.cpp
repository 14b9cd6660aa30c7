/*
 * Checks the timing of zombie volleys: opening waits, shots, damage, reloads, and what alerts and
 * hits do to them. A test builds a zombie with Zombie<T>, sets its fields, calls Begin to start
 * the level and usually Alert, then advances time with Run while the recorder notes events by name
 * and time. From gives event times relative to a chosen moment, and these are compared with a
 * Schedule. The Gunner and Hit tables hand factories to shared tests, so several behaviours face
 * the same expectations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyActions.h"
#include "game/enemies/EnemyHideShoot.h"
#include "game/enemies/EnemyMachineGun.h"
#include "game/enemies/EnemyPatrol.h"
#include "game/enemies/EnemyShoot.h"
#include "game/play/GameManager.h"
#include "tests/game/enemies/ZombieRecorder.h"

namespace vx::testing {
namespace {

// A recorded level with both gun sound objects, and the zombies of these tests: each with the
// test pose graph, in which every state is entered by its own trigger.
class VolleyTest : public ZombieRecorder {
  public:
    VolleyTest()
        : ZombieRecorder({0, 0, 20},
                         {{Enemy::kFireSound, 0.1f}, {EnemyMachineGun::kFireSound, 0.1f}}, "Bolt") {
    }

    // Public because the factories in the parameter tables call it on a VolleyTest from outside
    // the class. Callers set the behaviour's fields on the returned component before Begin.
    template <class T>
    T* Zombie(Vector3 at = {}, float yaw = 0) {
        return ZombieBody("Zombie", "volley_zombie.json", at, yaw)->AddComponent<T>();
    }
};

// Inside a macro call the commas of a bare braced list would split it into several arguments;
// within Schedule's parentheses the list stays one argument.
std::vector<double> Schedule(std::initializer_list<double> times) {
    return std::vector<double>(times);
}
// Thirteen shots 0.2 s apart after the opening wait.
std::vector<double> ThirteenShots(double opening) {
    std::vector<double> out;
    // Sums such as 0.2 * 3 are not exact in binary and the vectors are compared with ==, so each
    // time is rounded to the millisecond. An opening of 2 gives 2.0, 2.2 and so on up to 4.4.
    for (int k = 0; k < 13; ++k) out.push_back(std::round((opening + 0.2 * k) * 1000) / 1000);
    return out;
}

// ---------------------------------------------------------------- patrol pacing

class PatrolTest : public VolleyTest {
  protected:
    EnemyPatrol* Patrol() {
        EnemyPatrol* p = Zombie<EnemyPatrol>();
        p->target1 = Point({-5, 0, 0}, 180);
        p->target2 = Point({5, 0, 0}, 0);
        p->speed = 5;
        p->rotationSpeed = 5;
        p->yRot = 90;
        Begin();
        return p;
    }
    double RunUntilIdle(double limit = 5) {
        // An idle counts only if it is new, so the count is taken first. Each Run(0) stands for
        // one frame at 60 per second, which makes the default limit 300 rounds; -1 tells the
        // caller that no idle came.
        const size_t before = Count("idle");
        for (int i = 0; i < limit * 60 && Count("idle") == before; ++i) Run(0);
        return Count("idle") > before ? Times("idle").back() : -1;
    }
};

TEST_F(PatrolTest, PacesWithAFiveSecondIdleAndTurnsOnlyAfterThePause) {
    EnemyPatrol* p = Patrol();
    EXPECT_TRUE(p->isWalkingRight);
    EXPECT_FLOAT_EQ(p->shootStartTime, 2);
    const double idleRight = RunUntilIdle();
    ASSERT_GT(idleRight, 0);
    const float stop = p->transform()->position().x;
    EXPECT_GE(stop, 4.0f) << "arrives within a unit of its right end";
    EXPECT_FALSE(p->isWalkingLeft);
    // 4.9 s and then 0.2 s put the end of the five-second pause between two checks: still standing
    // before it, walking after it.
    Run(4.9);
    EXPECT_FLOAT_EQ(p->transform()->position().x, stop) << "stands through the pause";
    EXPECT_FALSE(p->isWalkingLeft);
    Run(0.2);
    ASSERT_EQ(Count("walk"), 1u);
    EXPECT_NEAR(Times("walk")[0] - idleRight, 5.0, kTol);
    EXPECT_TRUE(p->isWalkingLeft);
    Run(0.5);
    EXPECT_LT(p->transform()->position().x, stop) << "heads back to the left end";

    const double idleLeft = RunUntilIdle(4);
    ASSERT_GT(idleLeft, 0);
    EXPECT_LE(p->transform()->position().x, -4.0f);
    Run(5.1);
    ASSERT_EQ(Count("walk"), 2u);
    EXPECT_NEAR(Times("walk")[1] - idleLeft, 5.0, kTol);
    EXPECT_TRUE(p->isWalkingRight);
    EXPECT_EQ(Count("shoot"), 0u) << "no volley without an alert";
}

TEST_F(PatrolTest, AnAlertDuringThePauseEndsItForGood) {
    EnemyPatrol* p = Patrol();
    ASSERT_GT(RunUntilIdle(), 0);
    Run(2);
    const Vector3 stop = p->transform()->position();
    Alert();
    EXPECT_TRUE(p->isAlert);
    EXPECT_TRUE(rotator->enabled());
    Run(10);
    EXPECT_EQ(Count("walk"), 0u);
    EXPECT_FALSE(p->isWalkingLeft);
    EXPECT_FALSE(p->isWalkingRight);
    EXPECT_TRUE(Close(p->transform()->position(), stop));
    EXPECT_EQ(Count("shootIdle"), 1u);
    EXPECT_NEAR(Mathf::DeltaAngle(p->transform()->localEulerAngles().y, 90), 0, 0.5f)
        << "turned to its stance";
    EXPECT_GT(Count("shoot"), 0u);
}

TEST_F(PatrolTest, AHitBeforeTheAlertFiresWhileItKeepsWalking) {
    EnemyPatrol* p = Patrol();
    // Seven differs from the 2 that a hit sets, so the check below can tell that the hit wrote the
    // field.
    p->shootStartTime = 7;
    Run(0.2);
    p->HurtAndShootAgain();
    const double hit = engine.time();
    EXPECT_FLOAT_EQ(p->shootStartTime, 2);
    Run(3);
    EXPECT_EQ(Count("damage"), 1u) << "six shots in";
    EXPECT_EQ(From("projectile", hit).front(), 2.0);
    EXPECT_FALSE(p->isAlert);
    EXPECT_GT(Count("idle"), 0u) << "reached the right end meanwhile";
    // Eight seconds after the hit the pause at the right end has run out but the one at the left
    // end has not, so exactly one walk is recorded.
    Run(5);
    EXPECT_EQ(Count("walk"), 1u) << "pacing goes on";
}

// ---------------------------------------------------------------- alerts and volleys

struct Gunner {
    const char* name;
    std::function<Component*(VolleyTest&)> make;
    std::function<bool&(Component*)> isAlert;
    double cycle;       // alert to the next volley's first shot
    const char* sound;  // scene object heard on each shot, or none
};

// GoogleTest finds this overload by its argument type and prints the name in its messages instead
// of the struct's raw bytes.
void PrintTo(const Gunner& g, std::ostream* os) {
    *os << g.name;
}

class AlertVolleyTest : public VolleyTest, public ::testing::WithParamInterface<Gunner> {};

TEST_P(AlertVolleyTest, ThirteenShotsHurtAfterTheSixthAndTheLast) {
    const Gunner& g = GetParam();
    g.make(*this);
    Begin();
    Alert();
    const double alert = engine.time();
    Run(g.cycle + 0.1);
    EXPECT_EQ(From("shoot", alert, 0, 13), ThirteenShots(2));
    EXPECT_EQ(From("projectile", alert, 0, 13), ThirteenShots(2));
    // Shot 6 falls at 2 + 5 * 0.2 = 3.0 and shot 13 at 2 + 12 * 0.2 = 4.4. The fourteenth shot,
    // the first of the next volley, brings no damage.
    EXPECT_EQ(From("damage", alert), Schedule({3.0, 4.4})) << "8 in one cycle at a value of 4";
    EXPECT_EQ(From("reload", alert), Schedule({4.6}));
    ASSERT_EQ(Count("projectile"), 14u);
    EXPECT_NEAR(Times("projectile")[13] - alert, g.cycle, kTol);
    if (g.sound) {
        EXPECT_EQ(Count(std::string("sound /") + g.sound), 14u) << "one per shot";
    }
    EXPECT_EQ(Count("sound /enemyFire1") + Count("sound /enemyFire2"), g.sound ? 14u : 0u);
}

TEST_P(AlertVolleyTest, ReactsAgainOnlyAfterItsAlertFlagIsCleared) {
    const Gunner& g = GetParam();
    Component* z = g.make(*this);
    Begin();
    Alert();
    Run(3);
    // The global flag drops and rises again during the volley; the zombie's own isAlert stays set,
    // and that is what blocks a second reaction.
    GameManager::sendAlert = false;
    Run(0.5);
    GameManager::sendAlert = true;
    Run(1);
    EXPECT_EQ(Count("shootIdle"), 1u) << "a raised alert again changes nothing";
    const std::vector<double> firstVolley = Times("projectile");
    EXPECT_EQ(firstVolley.size(), 13u) << "the first volley ran on";

    // sendAlert is still true here, so clearing isAlert alone is enough to bring the reaction back
    // on the next frame.
    g.isAlert(z) = false;
    Run(0);
    const double again = engine.time();
    EXPECT_TRUE(g.isAlert(z));
    EXPECT_EQ(Count("shootIdle"), 2u);
    Run(2.1);
    EXPECT_EQ(From("projectile", again), Schedule({2.0})) << "a volley from its opening wait";
}

INSTANTIATE_TEST_SUITE_P(
    Gunners, AlertVolleyTest,
    ::testing::Values(
        Gunner{"Patrol",
               [](VolleyTest& t) -> Component* {
                   EnemyPatrol* p = t.Zombie<EnemyPatrol>();
                   p->yRot = 90;
                   return p;
               },
               [](Component* c) -> bool& { return static_cast<EnemyPatrol*>(c)->isAlert; }, 6.6,
               nullptr},
        Gunner{"MachineGun",
               [](VolleyTest& t) -> Component* { return t.Zombie<EnemyMachineGun>(); },
               [](Component* c) -> bool& { return static_cast<EnemyMachineGun*>(c)->isAlert; },
               10.6, EnemyMachineGun::kFireSound}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- runners

class RunnerTest : public VolleyTest {
  protected:
    Enemy* Runner(bool startShooting) {
        Enemy* e = Zombie<Enemy>({0, 0, 0});
        e->target = Point({0, 0, 4}, 0);
        e->speed = 4;
        e->yRot = 30;
        e->startShooting = startShooting;
        e->shootStartTime = 1.5f;
        Begin();
        return e;
    }
};

TEST_F(RunnerTest, RunsToCoverThenFiresThreeProjectilesOnFourShootTriggers) {
    GameObject* heli = engine.CreateObject("Heli");
    heli->tag = Enemy::kPlayerTag;
    Enemy* e = Zombie<Enemy>();
    e->target = Point({0, 0, 4}, 0);
    e->speed = 4;
    e->startShooting = true;
    e->shootStartTime = 1.5f;
    Begin();
    EXPECT_EQ(Enemy::instance.get(), e);
    EXPECT_EQ(e->targetPlayer.get(), heli);
    Alert();
    EXPECT_TRUE(e->isRunning);
    EXPECT_EQ(Count("run"), 1u);
    Run(2);
    ASSERT_EQ(Count("shootIdle"), 1u);
    EXPECT_TRUE(e->isReached);
    EXPECT_FALSE(e->isRunning);
    EXPECT_FALSE(e->startShooting);
    EXPECT_TRUE(rotator->enabled());
    const double arrived = Times("shootIdle")[0];
    EXPECT_GE(e->transform()->position().z, 3.0f) << "stops within a unit of cover";
    EXPECT_LT(e->transform()->position().z, 3.2f);

    Run(10);
    // The volley opens one frame after arrival, 0.017 s when rounded. The first shoot trigger
    // comes then, without a projectile. The shootStartTime of 1.5 s later the second trigger
    // brings the first projectile, and the others follow a second apart: 1.517, 2.517 and 3.517.
    const double f = 1.0 / 60;
    const double open = std::round(f * 1000) / 1000;
    EXPECT_EQ(From("shoot", arrived, 0, 4), Schedule({open, open + 1.5, open + 2.5, open + 3.5}));
    EXPECT_EQ(From("projectile", arrived, 0, 3), Schedule({open + 1.5, open + 2.5, open + 3.5}));
    EXPECT_EQ(From("damage", arrived, 0, 1), Schedule({open + 3.5}));
    EXPECT_EQ(From("reload", arrived, 0, 1), Schedule({open + 4.5}));
    EXPECT_EQ(From("sound /enemyFire1", arrived, 0, 4), From("shoot", arrived, 0, 4));
    // The next volley opens one frame after the 2 s reload.
    ASSERT_GE(Count("shoot"), 5u);
    EXPECT_NEAR(Times("shoot")[4] - arrived, open + 6.5 + f, kTol);
}

TEST_F(RunnerTest, WithoutStartShootingHoldsItsStanceUntilAHit) {
    Enemy* e = Runner(false);
    Alert();
    Run(4);
    EXPECT_TRUE(e->isRunning) << "keeps its arrival state";
    EXPECT_GT(Count("shootIdle"), 100u) << "the arrival steps repeat every frame";
    EXPECT_EQ(Count("shoot"), 0u);
    EXPECT_NEAR(Mathf::DeltaAngle(e->transform()->localEulerAngles().y, 30), 0, 0.5f);
    e->MakeEnemyShoot();
    EXPECT_FALSE(e->isRunning);
    Run(2);
    EXPECT_EQ(Count("projectile"), 1u);
}

class CoverRunnerTest : public VolleyTest {};

TEST_F(CoverRunnerTest, FiresOnlyFacingItsStanceAndDucksEightSeconds) {
    EnemyHideShoot* h = Zombie<EnemyHideShoot>({0, 0, 0}, 0);
    h->target = Point({0, 0, 4}, 0);
    h->speed = 4;
    h->yRot = 90;
    h->shootStartTime = 0.5f;
    Begin();
    Alert();
    // Minus one marks a volley that has not started; the loop gives up after 600 frames, about ten
    // seconds.
    double startedAt = -1;
    for (int i = 0; i < 600 && startedAt < 0; ++i) {
        // Sampled before the frame runs, because the zombie tests its yaw before turning in that
        // same frame. With yRot 90 the accepted range is 89 to 90.
        const bool facing = EnemyActions::LocalYawWithin(*h->transform(), 90, -1, 0);
        Run(0);
        if (h->isReached && h->isRunning) {
            EXPECT_FALSE(facing) << "tested before the turn";
        }
        if (!h->isRunning) {
            EXPECT_TRUE(facing) << "starts only inside [yRot - 1, yRot]";
            startedAt = engine.time();
        }
    }
    ASSERT_GT(startedAt, 0);
    EXPECT_GT(Count("shootIdle"), 1u);
    Run(17);
    // After the opening wait of 0.5 come three shots a second apart. The duck begins at 3.5 and
    // lasts 8 s, so the fourth shot is at 11.5. The reload is at 14.5 and the next volley's first
    // shot 2.5 s later, at 17.0.
    EXPECT_EQ(From("projectile", startedAt, 0, 6), Schedule({0.5, 1.5, 2.5, 11.5, 12.5, 13.5}));
    EXPECT_EQ(From("damage", startedAt), Schedule({2.5, 11.5, 13.5})) << "after shots 3, 4 and 6";
    EXPECT_EQ(From("hide", startedAt), Schedule({3.5}));
    EXPECT_EQ(From("reload", startedAt), Schedule({14.5}));
    EXPECT_EQ(From("projectile", startedAt, 6, 1), Schedule({17.0}));
    EXPECT_EQ(Count("sound /enemyFire1") + Count("sound /enemyFire2"), 0u);
}

// ---------------------------------------------------------------- hits

struct Hit {
    const char* name;
    // Unlike a Gunner's factory, this one also calls Begin and Alert, so the test starts with the
    // alert already raised.
    std::function<Component*(VolleyTest&)> make;  // a zombie whose volley is under way
    std::function<float(Component*)> shootStartTime;
    double firstShot;  // after the hit
    bool hurtTrigger;
};

template <class T>
float OpeningOf(Component* c) {
    return static_cast<T*>(c)->shootStartTime;
}

void PrintTo(const Hit& h, std::ostream* os) {
    *os << h.name;
}

class HitTest : public VolleyTest, public ::testing::WithParamInterface<Hit> {};

TEST_P(HitTest, RestartsTheVolleyFromItsOpeningWaitWithTwoSeconds) {
    const Hit& c = GetParam();
    Component* z = c.make(*this);
    Run(2.5);
    ASSERT_GT(Count("projectile"), 0u) << "the volley is under way";
    z->CallMethod("HurtAndShootAgain");
    const double hit = engine.time();
    EXPECT_FLOAT_EQ(c.shootStartTime(z), 2);
    Run(c.firstShot + 0.1);
    std::vector<double> after;
    // A shot of the old volley in the very frame of the hit would show up as time 0, so only later
    // ones are kept. Another leftover shot would be an extra entry and fail the comparison.
    for (double t : From("projectile", hit))
        if (t > 0) after.push_back(t);
    EXPECT_EQ(after, Schedule({c.firstShot}))
        << "nothing more of the old volley, then the new one's first shot";
    // Two frames: the runner's opening "shoot" is taken the frame before.
    EXPECT_EQ(CountFrom("hurt", hit, hit + 0.04), c.hurtTrigger ? 1u : 0u);
}

const double kVolleyFrame = 1.0 / 60;

INSTANTIATE_TEST_SUITE_P(
    Behaviours, HitTest,
    ::testing::Values(
        Hit{"Patrol",
            [](VolleyTest& t) -> Component* {
                auto* p = t.Zombie<EnemyPatrol>();
                t.Begin();
                t.Alert();
                return p;
            },
            OpeningOf<EnemyPatrol>, 2.0, true},
        Hit{"MachineGun",
            [](VolleyTest& t) -> Component* {
                auto* m = t.Zombie<EnemyMachineGun>();
                t.Begin();
                t.Alert();
                return m;
            },
            OpeningOf<EnemyMachineGun>, 2.0, false},
        // Already at cover and facing the stance: the volley starts the frame after the alert.
        Hit{"Runner",
            [](VolleyTest& t) -> Component* {
                auto* e = t.Zombie<Enemy>();
                e->startShooting = true;
                e->shootStartTime = 0.5f;
                t.Begin();
                t.Alert();
                return e;
            },
            OpeningOf<Enemy>, std::round((2 + kVolleyFrame) * 1000) / 1000, true},
        Hit{"CoverRunner",
            [](VolleyTest& t) -> Component* {
                auto* h = t.Zombie<EnemyHideShoot>();
                h->shootStartTime = 0.5f;
                t.Begin();
                t.Alert();
                return h;
            },
            OpeningOf<EnemyHideShoot>, 2.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- machine gunner on the move

TEST_F(VolleyTest, AHitOnARunningMachineGunnerLeavesItsVolleyAlone) {
    EnemyMachineGun* m = Zombie<EnemyMachineGun>();
    m->isRunning = true;
    m->target1 = Point({0, 0, 100});
    m->speed = 1;
    Begin();
    m->shootStartTime = 3;
    Alert();
    const double alert = engine.time();
    // The hit lands at 3.5 s, after the shots at 3.0, 3.2 and 3.4. A restart with the new 2 s
    // would put the next shot at 5.5; instead the old rhythm goes on to 5.4.
    Run(3.5);
    m->HurtAndShootAgain();
    EXPECT_FLOAT_EQ(m->shootStartTime, 2);
    EXPECT_EQ(Count("hurt"), 0u);
    Run(2.5);
    EXPECT_EQ(From("projectile", alert), ThirteenShots(3)) << "the volley ran on through the hit";
    EXPECT_TRUE(m->isRunning);
}

TEST_F(VolleyTest, MachineGunnerOnTheMoveFiresOnlyOnExactArrivalAndYaw) {
    // -90 and 270 are the same direction but different numbers, and that row expects no shots: the
    // yaws have to match as plain values, without wrapping.
    const struct {
        float yRot, pointYaw;
        bool fires;
    } cases[] = {{0, 0, true}, {-90, 270, false}, {45, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yRot);
        EnemyMachineGun* m = Zombie<EnemyMachineGun>();
        m->isRunning = true;
        m->target1 = Point({0, 0, 2}, c.pointYaw);
        m->speed = 4;
        m->yRot = c.yRot;
        // No alert is raised, so shots can come only from arriving. Two units at speed 4 take half
        // a second, and with the 2 s opening wait the first shot fits into the 3 s run.
        Begin();
        Run(3);
        EXPECT_TRUE(m->isReached);
        EXPECT_FLOAT_EQ(m->distance, 0);
        EXPECT_EQ(Count("projectile") > 0, c.fires);
        EXPECT_EQ(m->isRunning, !c.fires);
        if (!c.fires) {
            m->HurtAndShootAgain();
            // Three seconds is longer than the 2 s opening wait, so a volley started by the hit
            // would be seen.
            Run(3);
            EXPECT_EQ(Count("projectile"), 0u) << "still running: a hit starts nothing";
        }
        // Destroyed and stepped once, so that the next case does not begin with this zombie still
        // present.
        engine.Destroy(m->gameObject());
        Run(0);
    }
}

}  // namespace
}  // namespace vx::testing
