/*
 * Checks how frame time, fixed steps, delayed calls and coroutine waits follow the time scale. A
 * clock component records the deltas it sees in its update methods and counts its fixed steps and
 * wake-ups. The tests change the scale, run the engine for a stretch of unscaled time, and compare
 * those records with the engine's two clocks.
 */
#include <gtest/gtest.h>

#include "platform/core/Core.h"

namespace vx {
namespace {

class TmClock : public Component {
  public:
    int fixedSteps = 0, pings = 0, scaledWakes = 0, realWakes = 0;
    // Starts at -1, which no test expects, so a callback that never ran cannot pass unnoticed.
    float fixedDelta = -1, updateDelta = -1, updateUnscaledDelta = -1;
    double fixedTime = -1;
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDelta = Time::deltaTime();
        fixedTime = engine().time();
    }
    void Update() override {
        updateDelta = Time::deltaTime();
        updateUnscaledDelta = Time::unscaledDeltaTime();
    }
    void Ping() { ++pings; }
    Routine Scaled() {
        co_await WaitSeconds{1};
        ++scaledWakes;
    }
    Routine Real() {
        // Waits on the unscaled clock, so it wakes even while the time scale is 0.
        co_await WaitRealSeconds{1};
        ++realWakes;
    }
};

VX_REFLECT(TmClock) {
    t.Method("Ping", &TmClock::Ping);
    t.Sequence("Scaled", &TmClock::Scaled);
    t.Sequence("Real", &TmClock::Real);
}

class TimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        c = engine.CreateObject("Clock")->AddComponent<TmClock>();
        engine.Step();
    }
    Engine engine;
    TmClock* c = nullptr;
};

TEST_F(TimeTest, FramesAdvanceScaledAndUnscaledTime) {
    const uint64_t frames = engine.frameCount();
    // SetUp has already run one frame, so these 59 make 60 frames, or one second.
    engine.Step(59);
    EXPECT_EQ(engine.frameCount(), frames + 59);
    EXPECT_NEAR(engine.time(), 1.0, 1e-9);
    EXPECT_NEAR(engine.unscaledTime(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(c->updateDelta, 1.0f / 60);
    engine.SetTimeScale(2);
    // 30 frames are half a second unscaled and, at scale 2, a full second scaled: 1.5 s and 2.0 s
    // in total.
    engine.Step(30);
    EXPECT_NEAR(engine.time(), 2.0, 1e-9);
    EXPECT_NEAR(engine.unscaledTime(), 1.5, 1e-9);
    EXPECT_FLOAT_EQ(c->updateDelta, 2.0f / 60);
    EXPECT_FLOAT_EQ(c->updateUnscaledDelta, 1.0f / 60);
    EXPECT_FLOAT_EQ(c->fixedDelta, 0.02f);  // deltaTime inside FixedUpdate is the fixed step
    engine.SetTimeScale(-1);                // clamped
    EXPECT_EQ(engine.timeScale(), 0);
}

TEST_F(TimeTest, ZeroTimeScaleFreezesScaledWorkWhileUnscaledTimeRuns) {
    c->Invoke("Ping", 0.5f);
    c->StartCoroutine("Scaled");
    c->StartCoroutine("Real");
    const int fixedBefore = c->fixedSteps;
    const double time = engine.time();
    engine.SetTimeScale(0);
    // Advance counts unscaled time, so it comes to an end even though scaled time stands still.
    engine.Advance(3.0);
    EXPECT_EQ(c->pings, 0);
    EXPECT_EQ(c->scaledWakes, 0);
    EXPECT_EQ(c->fixedSteps, fixedBefore);
    EXPECT_EQ(engine.time(), time);
    EXPECT_EQ(c->updateDelta, 0);
    EXPECT_FLOAT_EQ(c->updateUnscaledDelta, 1.0f / 60);
    EXPECT_EQ(c->realWakes, 1);  // real time went on

    engine.SetTimeScale(1);
    engine.Advance(1.0);
    EXPECT_EQ(c->pings, 1);
    EXPECT_EQ(c->scaledWakes, 1);
    // One second holds 50 steps of 0.02 s; where the fixed clock stood before can shift that by
    // one.
    EXPECT_NEAR(c->fixedSteps - fixedBefore, 50, 1);
}

TEST_F(TimeTest, HalfTimeScaleDoublesTheWallTimeOfScaledWaits) {
    engine.SetTimeScale(0.5f);
    c->StartCoroutine("Scaled");
    c->StartCoroutine("Real");
    engine.Advance(1.0);
    EXPECT_EQ(c->realWakes, 1);
    // After 1 s of real time only 0.5 s of scaled time have passed; the second half comes with the
    // next Advance.
    EXPECT_EQ(c->scaledWakes, 0);
    engine.Advance(1.0);
    EXPECT_EQ(c->scaledWakes, 1);
}

TEST_F(TimeTest, FixedTimeKeepsPaceWithFrameTimeAndLongFramesAreBounded) {
    engine.Advance(2.0);
    EXPECT_NEAR(c->fixedTime, engine.time(), 0.02);
    const int before = c->fixedSteps;
    engine.StepWith(10.0);  // a stall: the catch-up is capped, not 500 steps
    EXPECT_LE(c->fixedSteps - before, 10);
    EXPECT_GE(c->fixedSteps - before, 1);
    engine.Step(3);
    // Steps dropped by the cap must not remain as a debt, or fixed time would stay seconds behind.
    EXPECT_NEAR(c->fixedTime, engine.time(), 0.02);  // and fixed time does not lag behind
}

TEST_F(TimeTest, StaticTimeReadsTheCurrentEngine) {
    engine.Step(10);
    EXPECT_EQ(Time::frameCount(), static_cast<int>(engine.frameCount()));
    EXPECT_FLOAT_EQ(Time::time(), static_cast<float>(engine.time()));
    // The static call writes through to the fixture's engine, not to a copy of its state.
    Time::SetTimeScale(0.25f);
    EXPECT_EQ(engine.timeScale(), 0.25f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

}  // namespace
}  // namespace vx
