#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/enemies/BodyRotateSegmentEnemy.h"
#include "game/enemies/EnemyActions.h"
#include "game/enemies/EnemyHiding.h"
#include "game/enemies/EnemyShoot.h"
#include "game/play/GameManager.h"
#include "game/play/HUD.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace vx::testing {
namespace {

constexpr float kHurt = 4;
constexpr double kTol = 1e-3;

EngineConfig CoverConfig() {
    EngineConfig c;
    c.contentDir = std::string(VX_SOURCE_DIR) + "/tests/game/enemies/content";
    return c;
}

// A cover zombie with its animator, muzzle and body rotator, a player in range, the gun sound
// object, and a frame-by-frame record of what the zombie does (animator states entered,
// projectiles, hurts and gun sounds) with the game time of each.
class EnemyHidingTest : public EnemyFixture {
  protected:
    EnemyHidingTest() : EnemyFixture(CoverConfig()) {
        gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
        engine.CreateObject("HUD")->AddComponent<HUD>();
        GameObject* player = engine.CreateObject("PlayerPosition");
        player->tag = EnemyShoot::kPlayerTag;
        player->transform()->SetPosition({0, 10, 0});
        auto* source = engine.CreateObject(EnemyHiding::kFireSound)->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = std::make_shared<AudioClip>(std::string(EnemyHiding::kFireSound), 0.1f);
        bolt = Template("CoverBolt");

        GameObject* body = engine.CreateObject("CoverZombie");
        animator = body->AddComponent<Animator>();
        animator->controller = "cover_zombie.json";
        engine.CreateObject("Muzzle", body)->AddComponent<EnemyShoot>()->projectile = bolt;
        rotator = engine.CreateObject("Spine", body)->AddComponent<BodyRotateSegmentEnemy>();
        rotator->SetEnabled(false);
        z = body->AddComponent<EnemyHiding>();
        z->speed = 2;
        z->rotationSpeed = 5;
        z->yRot = 90;
    }
    ~EnemyHidingTest() override { GameManager::sendAlert = false; }

    Transform* Point(Vector3 at, float yaw = 0) {
        GameObject* p = engine.CreateObject("Point");
        p->transform()->SetPosition(at);
        p->transform()->SetEulerAngles({0, yaw, 0});
        return p->transform();
    }
    // First frame: the zombie has started; a health that lasts through long runs.
    void Begin() {
        engine.Step();
        GameManager::PlayerHurtValueForEnemies = kHurt;
        gm->playerHealth = 100000;
        health_ = gm->playerHealth;
        if (auto* audio = engine.system<AudioSystem>()) audio->ClearEvents();
        events.clear();
    }
    void Alert() {
        GameManager::sendAlert = true;
        Run(0);
    }
    // Whole frames, at least one, recorded.
    void Run(double seconds) {
        const int frames = std::max(1, static_cast<int>(std::lround(seconds * 60)));
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Frames until `done` holds (true) or `limit` seconds pass (false).
    template <class F>
    bool RunUntil(F done, double limit) {
        for (int i = 0; i < limit * 60; ++i) {
            Frame();
            if (done()) return true;
        }
        return false;
    }

    std::vector<double> Times(const std::string& what) const {
        auto it = events.find(what);
        return it == events.end() ? std::vector<double>{} : it->second;
    }
    size_t Count(const std::string& what) const { return Times(what).size(); }
    size_t CountBetween(const std::string& what, double from, double to) const {
        size_t n = 0;
        for (double t : Times(what))
            if (t > from + kTol && t < to - kTol) ++n;
        return n;
    }
    std::vector<double> From(const std::string& what, double origin) const {
        std::vector<double> out;
        for (double t : Times(what))
            if (t >= origin - kTol) out.push_back(std::round((t - origin) * 1000) / 1000);
        return out;
    }
    double Now() const { return engine.time(); }
    float LocalYaw() const { return z->transform()->localEulerAngles().y; }
    Vector3 Position() const { return z->transform()->position(); }

    GameManager* gm = nullptr;
    Animator* animator = nullptr;
    BodyRotateSegmentEnemy* rotator = nullptr;
    EnemyHiding* z = nullptr;
    Prefab bolt;
    std::map<std::string, std::vector<double>> events;

  private:
    void Frame() {
        engine.Step();
        const double now = engine.time();
        const float lost = health_ - gm->playerHealth;
        health_ = gm->playerHealth;
        for (int i = 0; i < static_cast<int>(std::lround(lost / kHurt)); ++i)
            events["hurt"].push_back(now);
        const AnimatorStateInfo s = animator->GetCurrentAnimatorStateInfo(0);
        if (s.normalizedTime == 0 && !s.IsName("stand")) events[s.name].push_back(now);
        for (GameObject* g : engine.LiveObjects())
            if (g->name == "CoverBolt(Clone)") {
                g->name = "CoverBolt(Counted)";
                events["projectile"].push_back(now);
            }
        if (auto* audio = engine.system<AudioSystem>()) {
            for (const AudioEvent& e : audio->events())
                if (e.kind == "play") events["sound"].push_back(now);
            audio->ClearEvents();
        }
    }
    float health_ = 0;
};

TEST_F(EnemyHidingTest, SceneStartClearsTheFlagsAndStartsPacingRight) {
    z->isAlert = z->isReached = z->isRunning = z->isWalkingLeft = true;
    z->area = 3;
    z->shootStartTime = 9;
    Begin();
    EXPECT_EQ(z->Myself.get(), z->gameObject());
    EXPECT_FALSE(z->isAlert);
    EXPECT_FALSE(z->isReached);
    EXPECT_FALSE(z->isRunning);
    EXPECT_FALSE(z->isWalkingLeft);
    EXPECT_TRUE(z->isWalkingRight);
    EXPECT_FLOAT_EQ(z->shootStartTime, 2.5f);
    EXPECT_EQ(z->area, 1);
}

// ---------------------------------------------------------------- stance window

struct StanceCase {
    float offset;  // arrival yaw minus yRot
    bool firesOnArrival;
};

class EnemyHidingStanceTest : public EnemyHidingTest,
                              public ::testing::WithParamInterface<StanceCase> {};

TEST_P(EnemyHidingStanceTest, VolleyStartsOnlyInsideTheWindowBelowTheStance) {
    const StanceCase c = GetParam();
    // Sprints 6 units straight along its heading, so it arrives facing yRot + offset.
    const float heading = z->yRot + c.offset;
    z->transform()->SetEulerAngles({0, heading, 0});
    z->runningTarget = Point(z->transform()->forward() * 6);
    Begin();
    Alert();
    EXPECT_TRUE(z->isRunning);
    EXPECT_EQ(Count("run"), 1u);
    ASSERT_TRUE(RunUntil([&] { return z->isReached; }, 3)) << "never arrived";
    EXPECT_TRUE(Close(Position(), z->runningTarget->position(), 0));
    EXPECT_TRUE(rotator->enabled());
    EXPECT_NEAR(Mathf::DeltaAngle(z->yRot, LocalYaw()), c.offset, 0.05f);
    EXPECT_EQ(z->IsRunning("StartShooting"), c.firesOnArrival);
    EXPECT_EQ(z->isRunning, !c.firesOnArrival);
    if (!c.firesOnArrival) {
        // Keeps turning toward the stance and fires the frame it is inside the window.
        double inside = -1;
        ASSERT_TRUE(RunUntil(
            [&] {
                if (inside < 0 && EnemyActions::LocalYawWithin(*z->transform(), z->yRot, -1,
                                                               EnemyHiding::kStanceSlack))
                    inside = Now();
                return z->IsRunning("StartShooting");
            },
            10))
            << "never entered the window, yaw " << LocalYaw();
        EXPECT_DOUBLE_EQ(inside, Now()) << "the turn and the check share a frame";
        EXPECT_FALSE(z->isRunning);
        EXPECT_LE(Mathf::DeltaAngle(z->yRot, LocalYaw()), EnemyHiding::kStanceSlack);
        EXPECT_GE(Mathf::DeltaAngle(z->yRot, LocalYaw()), -1.0f);
    }
    const double start = Now();
    Run(2.6);
    ASSERT_FALSE(Times("projectile").empty());
    EXPECT_NEAR(Times("projectile")[0] - start, 2.5, 0.02) << "after the opening wait";
}

INSTANTIATE_TEST_SUITE_P(Window, EnemyHidingStanceTest,
                         ::testing::Values(StanceCase{-0.5f, true}, StanceCase{0.5f, false},
                                           StanceCase{-1.5f, false}));

}  // namespace
}  // namespace vx::testing
