/*
 * Runs coroutine sequences on a component and compares the order of their steps with what is
 * expected. Each routine notes its steps in a list shared through a global pointer, which the
 * fixture sets before a test and clears after it. Tests start sequences by name, step the engine
 * past their waits, and stop them by name, by handle, by deactivation, by destruction or by an
 * exception. A guard object inside the nested routine also notes when its frame is freed, so
 * leaked or late frames show up in the list.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Core.h"

namespace vx {
namespace {

std::vector<std::string>* g_seq = nullptr;
void NoteStep(const std::string& e) {
    // Guards may still be destroyed after TearDown has cleared the pointer, when the engine goes
    // with the fixture; their notes are then dropped.
    if (g_seq) g_seq->push_back(e);
}

// Notes when a routine frame is torn down, to show stopped sequences free nested frames.
struct FrameGuard {
    std::string name;
    // Runs when the routine ends normally and also when its suspended frame is destroyed, so
    // "freed" without "ends" means it was stopped midway.
    ~FrameGuard() { NoteStep(name + " freed"); }
};

class SqRunner : public Component {
  public:
    bool ready = false;
    int counter = 0;

    Routine Steps() {
        NoteStep("steps 1");
        co_await NextFrame{};
        NoteStep("steps 2");
        co_await WaitSeconds{0.5};
        NoteStep("steps 3");
    }
    // Counts first and waits afterwards, so starting it adds one at once. It has no end of its own
    // and must be stopped from outside.
    Routine Counter() {
        for (;;) {
            ++counter;
            co_await WaitSeconds{0.1};
        }
    }
    // The name is taken by value so that the frame owns its copy across the wait.
    Routine Inner(std::string name) {
        FrameGuard guard{name};
        NoteStep(name + " begins");
        co_await WaitSeconds{0.2};
        NoteStep(name + " ends");
    }
    Routine Outer() {
        NoteStep("outer begins");
        co_await Inner("inner1");
        NoteStep("outer between");
        co_await Inner("inner2");
        NoteStep("outer ends");
    }
    Routine Gate() {
        NoteStep("gate waits");
        // The condition captures this and reads the member at each check, so a test can open the
        // gate between frames.
        co_await WaitUntil{[this] { return ready; }};
        NoteStep("gate opens");
    }
    Routine StopsItself() {
        NoteStep("before stop");
        // Stopping does not unwind the running step: the code goes on to the next co_await and is
        // not resumed from there.
        StopAllCoroutines();
        NoteStep("after stop, same step");
        co_await NextFrame{};
        NoteStep("never");
    }
    Routine Throws() {
        NoteStep("throws");
        // Suspending first makes the exception arise in a later frame, while the engine resumes
        // the routine, and not inside StartCoroutine.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    Routine HidesItself() {
        NoteStep("hide");
        gameObject()->SetActive(false);
        NoteStep("same step after hiding");
        co_await WaitSeconds{0.1};
        NoteStep("never");
    }
    Routine ThrowsInside() {
        // The exception of the nested routine comes out of this co_await, so the note after it is
        // not reached.
        co_await Throws();
        NoteStep("outer goes on");
    }
};

VX_REFLECT(SqRunner) {
    t.Sequence("Steps", &SqRunner::Steps);
    t.Sequence("Counter", &SqRunner::Counter);
    t.Sequence("Outer", &SqRunner::Outer);
    t.Sequence("Gate", &SqRunner::Gate);
    t.Sequence("StopsItself", &SqRunner::StopsItself);
    t.Sequence("Throws", &SqRunner::Throws);
    t.Sequence("ThrowsInside", &SqRunner::ThrowsInside);
    t.Sequence("HidesItself", &SqRunner::HidesItself);
}

class SequenceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_seq = &events;
        r = engine.CreateObject("Runner")->AddComponent<SqRunner>();
        engine.Step();
    }
    void TearDown() override { g_seq = nullptr; }
    // Declared before the engine and therefore destroyed after it, so the list outlives any frames
    // the engine still holds.
    std::vector<std::string> events;
    Engine engine;
    SqRunner* r = nullptr;
};

TEST_F(SequenceTest, RunsToItsFirstWaitAtOnceThenFollowsItsWaits) {
    r->StartCoroutine("Steps");
    EXPECT_EQ(events, (std::vector<std::string>{"steps 1"}));
    EXPECT_TRUE(r->IsRunning("Steps"));
    engine.Step();
    EXPECT_EQ(events.back(), "steps 2");
    // The wait began in the frame that noted "steps 2", and 0.5 s are 30 frames: 29 are too few
    // and the next one completes it.
    engine.Step(29);  // 29/60 s of the half second
    EXPECT_EQ(events.back(), "steps 2");
    engine.Step();
    EXPECT_EQ(events.back(), "steps 3");
    EXPECT_FALSE(r->IsRunning("Steps"));
}

TEST_F(SequenceTest, NestedRoutineRunsInsideTheSequenceAndItsFramesAreFreed) {
    r->StartCoroutine("Outer");
    EXPECT_EQ(events, (std::vector<std::string>{"outer begins", "inner1 begins"}));
    engine.Advance(0.2);
    // One frame takes the sequence from the end of inner1 to the first wait of inner2. The inner
    // frame is freed before the outer routine goes on.
    EXPECT_EQ(events, (std::vector<std::string>{"outer begins", "inner1 begins", "inner1 ends",
                                                "inner1 freed", "outer between", "inner2 begins"}));
    engine.Advance(0.2);
    EXPECT_EQ(events.back(), "outer ends");
    EXPECT_FALSE(r->IsRunning("Outer"));
}

TEST_F(SequenceTest, StoppingAnOuterSequenceFreesTheInnerOneMidWay) {
    r->StartCoroutine("Outer");
    engine.Step();
    r->StopCoroutine("Outer");
    // Checked without a step in between: stopping frees the nested frame at once, not at the next
    // frame.
    EXPECT_EQ(events.back(), "inner1 freed");
    engine.Advance(1.0);
    EXPECT_EQ(events.back(), "inner1 freed");
}

TEST_F(SequenceTest, StopByNameAndRestartBeginsAfresh) {
    r->StartCoroutine("Counter");
    engine.Advance(0.25);
    EXPECT_EQ(r->counter, 3);  // at 0, 0.1 and 0.2 s
    r->StopCoroutine("Counter");
    EXPECT_FALSE(r->IsRunning("Counter"));
    engine.Advance(0.5);
    EXPECT_EQ(r->counter, 3);
    r->StartCoroutine("Counter");
    // The counter belongs to the component and is not reset, so the restart takes it from 3 to 4
    // at once; 0.15 s then hold one more count, at 0.1 s.
    EXPECT_EQ(r->counter, 4);
    engine.Advance(0.15);
    EXPECT_EQ(r->counter, 5);
}

TEST_F(SequenceTest, StopByNameLeavesOtherSequencesAndSameNamedOnesOfOthers) {
    auto* other = engine.CreateObject("Other")->AddComponent<SqRunner>();
    r->StartCoroutine("Counter");
    r->StartCoroutine("Steps");
    other->StartCoroutine("Counter");
    r->StopCoroutine("Counter");
    engine.Advance(0.6);
    // The single count comes from the start itself. The other component reaches at least 6,
    // counting at 0, 0.1, 0.2, 0.3, 0.4 and 0.5 s.
    EXPECT_EQ(r->counter, 1);
    EXPECT_GT(other->counter, 5);
    EXPECT_EQ(events.back(), "steps 3");
}

TEST_F(SequenceTest, StopAllFromInsideEndsItAtItsNextWait) {
    r->StartCoroutine("Counter");
    r->StartCoroutine("StopsItself");
    EXPECT_EQ(events, (std::vector<std::string>{"before stop", "after stop, same step"}));
    // Already reported as not running, although its last step went on to its wait after the stop.
    EXPECT_FALSE(r->IsRunning("StopsItself"));
    EXPECT_FALSE(r->IsRunning("Counter"));
    engine.Advance(0.5);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(r->counter, 1);
}

TEST_F(SequenceTest, WaitUntilChecksOncePerFrame) {
    r->StartCoroutine("Gate");
    engine.Step(5);
    EXPECT_EQ(events.back(), "gate waits");
    // Set between two frames, so the check in the next frame is the first to see it.
    r->ready = true;
    engine.Step();
    EXPECT_EQ(events.back(), "gate opens");
}

TEST_F(SequenceTest, DeactivationEndsSequencesForGoodButDisablingDoesNot) {
    r->StartCoroutine("Counter");
    r->SetEnabled(false);
    engine.Advance(0.25);
    EXPECT_EQ(r->counter, 3);  // disabled components keep their sequences
    r->SetEnabled(true);
    r->gameObject()->SetActive(false);
    EXPECT_FALSE(r->IsRunning("Counter"));
    // Activating the object again does not bring the sequence back; the counter stays at 3.
    r->gameObject()->SetActive(true);
    engine.Advance(0.5);
    EXPECT_EQ(r->counter, 3);
}

TEST_F(SequenceTest, SequenceThatDeactivatesItsObjectEndsAtItsNextWait) {
    r->StartCoroutine("HidesItself");
    EXPECT_FALSE(r->IsRunning("HidesItself"));
    engine.Advance(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"hide", "same step after hiding"}));
    // Hiding must not leave the component unusable: once active again, it starts new sequences as
    // usual.
    r->gameObject()->SetActive(true);
    r->StartCoroutine("Steps");
    EXPECT_EQ(events.back(), "steps 1");
}

TEST_F(SequenceTest, CannotStartOnAnInactiveObjectOrByAnUnknownName) {
    engine.log().TakeNew();
    r->StartCoroutine("NoSuchSequence");
    EXPECT_EQ(engine.log().TakeNew().size(), 1u);
    r->gameObject()->SetActive(false);
    EXPECT_FALSE(r->StartCoroutine("Counter"));
    EXPECT_EQ(engine.log().TakeNew().size(), 1u);
    // A refused start does not run even the first step, which would have counted to 1.
    EXPECT_EQ(r->counter, 0);
}

TEST_F(SequenceTest, DestructionEndsSequences) {
    r->StartCoroutine("Outer");
    engine.Destroy(r->gameObject());
    engine.Advance(1.0);
    // "inner1 ends" is missing and "inner1 freed" is there: the frame was destroyed in the middle
    // of its wait.
    EXPECT_EQ(events, (std::vector<std::string>{"outer begins", "inner1 begins", "inner1 freed"}));
}

TEST_F(SequenceTest, ThrownExceptionEndsTheWholeSequenceWithALogLine) {
    for (const char* name : {"Throws", "ThrowsInside"}) {
        SCOPED_TRACE(name);
        events.clear();
        engine.log().TakeNew();
        r->StartCoroutine(name);
        engine.Step(3);
        const auto lines = engine.log().TakeNew();
        // One line in both cases: an exception passing through the outer routine is not logged a
        // second time.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("boom"), std::string::npos);
        EXPECT_FALSE(r->IsRunning(name));
        EXPECT_EQ(events, (std::vector<std::string>{"throws"}));
    }
}

TEST_F(SequenceTest, StopByHandleStopsThatOneOnly) {
    SequenceHandle first = r->StartCoroutine("Counter");
    r->StartCoroutine("Counter");
    // Two sequences of one name run side by side, each counting once at its start.
    EXPECT_EQ(r->counter, 2);
    r->StopCoroutine(first);
    EXPECT_TRUE(r->IsRunning("Counter"));
    engine.Advance(0.15);
    // Only the second one counts at 0.1 s; with both still running this would be 4.
    EXPECT_EQ(r->counter, 3);
}

}  // namespace
}  // namespace vx
