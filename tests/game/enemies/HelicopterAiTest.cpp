#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/enemies/HelicopterAi.h"
#include "game/play/GameManager.h"
#include "game/play/HUD.h"
#include "game/weapons/CameraShakeNew.h"
#include "game/weapons/Hit_Helicopter.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace vx::testing {
namespace {

// A level's controller and HUD to take the hurts, the burst sound object, a main camera with
// its shake, and the helicopter with two hover stations. Bursts are read from the recorded
// plays of the sound object, hurts from the player's health.
class HelicopterAiTest : public EnemyFixture {
  protected:
    HelicopterAiTest() {
        engine.CreateObject("GameManager")->AddComponent<GameManager>();
        engine.CreateObject("HUD")->AddComponent<HUD>();
        GameObject* cam = engine.CreateObject("MainCamera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        shake = cam->AddComponent<CameraShakeNew>();
        GameObject* sound = engine.CreateObject(HelicopterAi::kSoundObject);
        auto* source = sound->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = std::make_shared<AudioClip>("tankShoot", 0.2f);
        engine.Step();
    }

    HelicopterAi* Helicopter(float smoothPosition, Vector3 startAt = {0, 10, 2}) {
        target = Point("Target", {0, 10, 0}, {0, 0, 0});
        reached = Point("Station1", {10, 12, 0}, {5, 30, 0});
        change = Point("Station2", {-10, 12, 0}, {5, -30, 0});
        GameObject* g = engine.CreateObject("EnemyHelicopter");
        g->transform()->SetPosition(startAt);
        ai = g->AddComponent<HelicopterAi>();
        ai->target = target;
        ai->reachedTarget = reached;
        ai->changeTarget = change;
        ai->smoothPosition = smoothPosition;
        ai->smoothRotation = 3;
        ai->speed = 5;
        return ai;
    }
    Transform* Point(const std::string& name, Vector3 at, Vector3 angles) {
        Transform* t = engine.CreateObject(name)->transform();
        t->SetPosition(at);
        t->SetEulerAngles(angles);
        return t;
    }

    float Health() const { return GameManager::_instance->playerHealth; }
    int Bursts() const {
        int n = 0;
        for (const AudioEvent& e : engine.system<AudioSystem>()->events())
            if (e.kind == "play" && e.source == std::string("/") + HelicopterAi::kSoundObject) ++n;
        return n;
    }

    // Steps frame by frame for `seconds`, noting the time of each burst and hurt.
    struct Timeline {
        std::vector<double> bursts, hurts;
        double glide = -1;  // when it stopped approaching
    };
    Timeline Run(double seconds) {
        Timeline out;
        const double end = engine.time() + seconds;
        int bursts = Bursts();
        float health = Health();
        while (engine.time() < end - 1e-9) {
            const bool approaching = ai && (ai->isRunning || !ai->started());
            engine.Step();
            if (approaching && !ai->isRunning && out.glide < 0) out.glide = engine.time();
            for (int b = Bursts(); bursts < b; ++bursts) out.bursts.push_back(engine.time());
            if (Health() < health) out.hurts.push_back(engine.time());
            health = Health();
        }
        return out;
    }

    CameraShakeNew* shake = nullptr;
    HelicopterAi* ai = nullptr;
    Transform *target = nullptr, *reached = nullptr, *change = nullptr;
};

constexpr double kAiFrame = 1.0 / 60;

TEST_F(HelicopterAiTest, ApproachesAndGlidesInOnceWithinThreeUnitsOfItsTarget) {
    Helicopter(6, {0, 10, -20});
    engine.Step();
    EXPECT_TRUE(ai->isActive);
    EXPECT_TRUE(ai->isRunning);
    EXPECT_FALSE(ai->isReached);
    // At 5 units a second it covers the 17 units to the 3-unit mark in 3.4 s.
    engine.Advance(3.3);
    EXPECT_TRUE(ai->isRunning) << ai->distance;
    EXPECT_GT(ai->distance, 3);
    engine.Advance(0.2);
    EXPECT_FALSE(ai->isRunning);
    EXPECT_LE(ai->distance, 3);
    EXPECT_GT(ai->distance, 2.8f) << "stopped short of the target itself";
    EXPECT_TRUE(ai->IsRunning("HelicopterBehaviour"));
    // The glide eases out over 6 s; the crossing to the second station begins 5 s in.
    engine.Advance(4.6);
    EXPECT_TRUE(Close(ai->transform()->position(), reached->position(), 0.2f));
    EXPECT_TRUE(SameTurn(ai->transform()->rotation(), reached->rotation(), 0.1f));
}

TEST_F(HelicopterAiTest, FirstBurstComesTwoSecondsIntoEachGlideToTheFirstStation) {
    Helicopter(6);
    const Timeline t = Run(30);
    ASSERT_GE(t.glide, 0);
    // Bursts at +2, 2.5, 3; the crossing at +5 and its bursts 3 s later at 8, 8.5, 9; the
    // return at +11 and the next cycle's first burst 2 s into it.
    const double expected[] = {2, 2.5, 3, 8, 8.5, 9, 13, 13.5, 14, 19, 19.5, 20, 24, 24.5, 25};
    ASSERT_GE(t.bursts.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NEAR(t.bursts[i] - t.glide, expected[i], 1.5 * kAiFrame) << "burst " << i;
}

TEST_F(HelicopterAiTest, SixBurstsHurtTwentyFourACycleEachHalfASecondAfterItsBurst) {
    Helicopter(6);
    Timeline t = Run(2.55);
    EXPECT_GT(shake->shakeDuration, 0) << "the first hurt shakes the main camera";
    const Timeline rest = Run(11 - 2.55);  // to the end of the first cycle
    t.bursts.insert(t.bursts.end(), rest.bursts.begin(), rest.bursts.end());
    t.hurts.insert(t.hurts.end(), rest.hurts.begin(), rest.hurts.end());
    ASSERT_EQ(t.bursts.size(), 6u);
    ASSERT_EQ(t.hurts.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(t.hurts[i] - t.bursts[i], 0.5, 1.5 * kAiFrame);
    EXPECT_FLOAT_EQ(Health(), 100 - 24);
}

TEST_F(HelicopterAiTest, CrossesBankedAndLevelsOut) {
    Helicopter(6);
    engine.Step();
    Run(5.5);  // the crossing to the second station began at +5
    EXPECT_NEAR(Mathf::DeltaAngle(0, ai->transform()->eulerAngles().z), 20, 12)
        << "rolled toward the bank";
    Run(5);
    EXPECT_TRUE(Close(ai->transform()->position(), change->position(), 0.05f));
    EXPECT_TRUE(SameTurn(ai->transform()->rotation(), change->rotation(), 0.5f));
}

TEST_F(HelicopterAiTest, ShortGlidesFireAtOnce) {
    Helicopter(3);
    const Timeline t = Run(1);
    ASSERT_FALSE(t.bursts.empty());
    EXPECT_NEAR(t.bursts[0] - t.glide, 0, 1.5 * kAiFrame) << "no wait when smoothPosition <= 4";
}

TEST_F(HelicopterAiTest, DestroyedHelicopterFiresNoMoreButItsScheduledShakeStillHurts) {
    Helicopter(6);
    engine.Step();
    Run(2.55);  // first burst at +2, second at +2.5
    ASSERT_EQ(Bursts(), 2);
    // What the hit zone does when the helicopter is shot down.
    ai->isActive = false;
    ai->SetEnabled(false);
    const float before = Health();
    const Timeline t = Run(20);
    EXPECT_TRUE(t.bursts.empty());
    ASSERT_EQ(t.hurts.size(), 1u) << "the shake of the second burst was already due";
    EXPECT_FLOAT_EQ(Health(), before - 4);
    EXPECT_FALSE(ai->IsRunning("HelicopterBehaviour"));
    EXPECT_TRUE(Close(ai->transform()->position(), reached->position(), 0.01f))
        << "no station move after destruction";
}

TEST_F(HelicopterAiTest, ItsHitZoneFindsItAndEndsItsCycle) {
    Helicopter(6);
    auto* zone = ai->gameObject()->AddComponent<Hit_Helicopter>();
    Run(2.1);
    ASSERT_EQ(Bursts(), 1);
    EXPECT_TRUE(zone->HelicopterActive());
    zone->Blast();
    EXPECT_FALSE(ai->isActive);
    EXPECT_FALSE(ai->enabled());
    EXPECT_FALSE(zone->HelicopterActive());
    const Timeline t = Run(15);
    EXPECT_TRUE(t.bursts.empty());
    EXPECT_EQ(t.hurts.size(), 1u) << "only the shake already scheduled";
}

TEST_F(HelicopterAiTest, WithoutPointsItStaysPut) {
    GameObject* g = engine.CreateObject("BareHelicopter");
    g->transform()->SetPosition({1, 2, 3});
    auto* bare = g->AddComponent<HelicopterAi>();
    bare->speed = 5;
    const Timeline t = Run(5);
    EXPECT_TRUE(t.bursts.empty());
    EXPECT_TRUE(Close(g->transform()->position(), {1, 2, 3}));
}

}  // namespace
}  // namespace vx::testing
