/*
 * Drives delayed and repeating calls by name through a real engine, one fixed frame at a time. A
 * counting component stamps each call with the engine's frame time, and its reflected methods are
 * the names the tests schedule. The fixture adds that component and runs one frame before a test
 * starts, so delays are measured from a settled frame. Tests then step or advance the engine and
 * compare counts and stamps with the frames in which calls were due.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/Core.h"

namespace vx {
namespace {

// Counts calls by name and remembers the frame time of each.
class ScCounter : public Component {
  public:
    std::map<std::string, std::vector<double>> calls;
    std::string inUpdate;  // scheduled from Update with no delay, once
    // Runs to the end only in a frame where a test has set inUpdate. The name is cleared after
    // Invoke has read it, so later frames schedule nothing, and the "Update" stamp marks the very
    // frame that did the scheduling.
    void Update() override {
        if (inUpdate.empty()) return;
        Invoke(inUpdate, 0);
        inUpdate.clear();
        Record("Update");
    }
    void Record(const std::string& what) { calls[what].push_back(engine().time()); }
    void Ping() { Record("Ping"); }
    void Pong() { Record("Pong"); }
    void Tick() { Record("Tick"); }
    void StopTicking() {
        Record("StopTicking");
        CancelInvoke("Tick");
    }
    // Reschedules itself with no delay: must not run again in the same pass.
    void Again() {
        Record("Again");
        // The size already includes the current run, so the chain goes 1, 2, 3 and then stops by
        // itself.
        if (calls["Again"].size() < 3) Invoke("Again", 0);
    }
    // operator[] adds an empty entry for a name not seen yet, so asking for a call that never came
    // gives 0.
    size_t count(const std::string& what) { return calls[what].size(); }
};

// The strings given here are the names Invoke, InvokeRepeating and CancelInvoke accept in these
// tests; a method left out could not be scheduled by name.
VX_REFLECT(ScCounter) {
    t.Method("Ping", &ScCounter::Ping);
    t.Method("Pong", &ScCounter::Pong);
    t.Method("Tick", &ScCounter::Tick);
    t.Method("StopTicking", &ScCounter::StopTicking);
    t.Method("Again", &ScCounter::Again);
}

class ScheduledCallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        c = engine.CreateObject("Caller")->AddComponent<ScCounter>();
        engine.Step();
    }
    // Frames from now until the one in which `what` is called first.
    int FramesUntil(const std::string& what, int limit = 1000) {
        // Looks at the total count, so the answer means something only if `what` has not run
        // before; otherwise it is 1 at once. The limit keeps a call that never comes from looping
        // for good, and -1 then matches no expected frame.
        for (int f = 1; f <= limit; ++f) {
            engine.Step();
            if (c->count(what) > 0) return f;
        }
        return -1;
    }
    Engine engine;
    ScCounter* c = nullptr;
};

TEST_F(ScheduledCallTest, InvokeRunsInTheFirstFrameThatReachesItsDelay) {
    c->Invoke("Ping", 0.5f);
    EXPECT_TRUE(c->IsInvoking("Ping"));
    EXPECT_EQ(FramesUntil("Ping"), 30);  // 30 frames of 1/60 s
    EXPECT_FALSE(c->IsInvoking("Ping"));
    // A further second shows that a single call does not come back.
    engine.Step(60);
    EXPECT_EQ(c->count("Ping"), 1u);
}

TEST_F(ScheduledCallTest, InvokeRepeatingKeepsItsPeriodFromTheFirstCall) {
    const double start = engine.time();
    c->InvokeRepeating("Tick", 0.25f, 0.5f);
    engine.Advance(2.0);
    const auto& t = c->calls["Tick"];
    ASSERT_EQ(t.size(), 4u);  // at 0.25, 0.75, 1.25 and 1.75 s
    // A call runs in the first frame at or after its due time, so each stamp may be off by up to
    // one frame. Measuring every call against the start, not against the previous call, would
    // expose a drift that adds up.
    for (size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i] - start, 0.25 + 0.5 * i, 1.0 / 60);
    EXPECT_TRUE(c->IsInvoking("Tick"));
}

TEST_F(ScheduledCallTest, CancelInvokeByNameLeavesTheOthers) {
    c->InvokeRepeating("Tick", 0.1f, 0.1f);
    c->Invoke("Ping", 0.5f);
    c->Invoke("Pong", 0.5f);
    EXPECT_TRUE(c->IsInvoking());
    c->CancelInvoke("Ping");
    EXPECT_FALSE(c->IsInvoking("Ping"));
    EXPECT_TRUE(c->IsInvoking("Pong"));
    engine.Advance(1.0);
    EXPECT_EQ(c->count("Ping"), 0u);
    EXPECT_EQ(c->count("Pong"), 1u);
    // Ten ticks fall due in the second, but the tenth lies right on its edge, so nine are enough.
    EXPECT_GE(c->count("Tick"), 9u);
    c->CancelInvoke();
    EXPECT_FALSE(c->IsInvoking());
    // The count is taken after everything was cancelled, and another second must leave it
    // unchanged.
    const size_t ticks = c->count("Tick");
    engine.Advance(1.0);
    EXPECT_EQ(c->count("Tick"), ticks);
}

TEST_F(ScheduledCallTest, RepeatingCallCanCancelItselfFromAnotherCall) {
    c->InvokeRepeating("Tick", 0.1f, 0.1f);
    // 0.35 s lies between the third tick at 0.3 s and the fourth at 0.4 s, so exactly three ticks
    // come through.
    c->Invoke("StopTicking", 0.35f);
    engine.Advance(1.0);
    EXPECT_EQ(c->count("Tick"), 3u);
    EXPECT_FALSE(c->IsInvoking("Tick"));
}

TEST_F(ScheduledCallTest, UnknownNamesLogOneLineAndScheduleNothing) {
    // Taking the lines and dropping them empties the backlog, so the next TakeNew holds only what
    // the two calls below log.
    engine.log().TakeNew();
    c->Invoke("NoSuchMethod", 0.1f);
    c->InvokeRepeating("NoSuchMethod", 0.1f, 0.1f);
    const auto lines = engine.log().TakeNew();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("NoSuchMethod"), std::string::npos);
    EXPECT_FALSE(c->IsInvoking("NoSuchMethod"));
    EXPECT_FALSE(c->IsInvoking());
    // 20 frames are a third of a second, well past the 0.1 s delay, so a call that had been queued
    // after all would show up here.
    engine.Step(20);
    EXPECT_TRUE(engine.log().TakeNew().empty());
}

TEST_F(ScheduledCallTest, NonPositivePeriodIsReportedAndCalledOnce) {
    engine.log().TakeNew();
    c->InvokeRepeating("Tick", 0.1f, 0);
    EXPECT_EQ(engine.log().TakeNew().size(), 1u);
    engine.Advance(1.0);
    EXPECT_EQ(c->count("Tick"), 1u);
}

TEST_F(ScheduledCallTest, CallsSurviveDeactivationAndDisablingButNotDestruction) {
    c->Invoke("Ping", 0.2f);
    c->InvokeRepeating("Tick", 0.1f, 0.1f);
    // Ping falls due at 0.2 s, while the object is inactive, and must still run.
    c->gameObject()->SetActive(false);
    engine.Advance(0.5);
    EXPECT_EQ(c->count("Ping"), 1u);
    c->gameObject()->SetActive(true);
    c->SetEnabled(false);
    const size_t ticks = c->count("Tick");
    engine.Advance(0.5);
    EXPECT_GT(c->count("Tick"), ticks);

    c->Invoke("Pong", 0.2f);
    // The raw pointer must not be used once the object is destroyed, so the check at the end goes
    // through the Ref, which turns false.
    Ref<ScCounter> ref = c;
    engine.Destroy(c->gameObject());
    engine.Advance(1.0);  // the pending calls go with the object, without touching it
    EXPECT_FALSE(ref);
}

TEST_F(ScheduledCallTest, NoDelayCallFromUpdateRunsAfterUpdateInTheSameFrame) {
    c->inUpdate = "Ping";
    engine.Step();
    ASSERT_EQ(c->count("Ping"), 1u);
    // Exact equality is meant: both stamps read the same frame time, and a call one frame late
    // would differ by 1/60 s.
    EXPECT_EQ(c->calls["Ping"][0], c->calls["Update"][0]);
}

TEST_F(ScheduledCallTest, CallScheduledByACallWaitsForTheNextFrame) {
    c->Invoke("Again", 0);
    engine.Step();
    EXPECT_EQ(c->count("Again"), 1u);
    engine.Step();
    EXPECT_EQ(c->count("Again"), 2u);
    engine.Step();
    EXPECT_EQ(c->count("Again"), 3u);
}

TEST_F(ScheduledCallTest, FastRepeatingCallRunsOncePerFrameWithoutHoldingBackOthers) {
    // A period far below the frame time can only run once a frame; it must not keep the
    // calls that are due behind it waiting.
    c->InvokeRepeating("Tick", 0, 0.001f);
    c->Invoke("Ping", 0.1f);
    // 0.1 s is 6 frames of 1/60 s. Tick, with over 16 periods in each frame, runs once in each of
    // those frames and so also stands at 6.
    EXPECT_EQ(FramesUntil("Ping", 100), 6);
    EXPECT_EQ(c->count("Tick"), 6u);
}

TEST_F(ScheduledCallTest, CallsOnOneComponentLeaveAnotherAlone) {
    auto* other = engine.CreateObject("Other")->AddComponent<ScCounter>();
    c->Invoke("Ping", 0.1f);
    other->Invoke("Ping", 0.1f);
    // Without a name this drops every pending call of `other`, and only of `other`, though both
    // wait for the same method name.
    other->CancelInvoke();
    EXPECT_TRUE(c->IsInvoking("Ping"));
    engine.Advance(0.5);
    EXPECT_EQ(c->count("Ping"), 1u);
    EXPECT_EQ(other->count("Ping"), 0u);
}

}  // namespace
}  // namespace vx
