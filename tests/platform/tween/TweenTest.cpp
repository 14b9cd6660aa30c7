/*
 * Runs tweens inside a real engine and checks what objects, receivers and the log show after a
 * given number of frames. Tweener calls create Tween components on an object, the engine's steps
 * move them on, and a finished tween is removed and may call a method by name. Expected values
 * rest on 60 frames to a second, so a one-second tween ends on frame 60. Probe components record
 * the calls and a small graphic stands in for something with alpha. Most tests share the fixture's
 * engine; those that loop over cases needing a fresh frame count build their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Core.h"
#include "platform/math/Mathf.h"
#include "platform/tween/AlphaTarget.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweener.h"

namespace vx {
namespace {

// Records the calls tweens make by method name, in order, so a test can check both that a call
// came and that it came once.
class TweenProbe : public Component {
  public:
    std::vector<std::string> calls;
    // Starts outside the range the value tween sends, so a call that never came shows up.
    float lastValue = -1;
    void Done() { calls.push_back("Done"); }
    void DoneWith(int v) { calls.push_back("DoneWith " + std::to_string(v)); }
    void Begun() { calls.push_back("Begun"); }
    void OnValue(float v) { lastValue = v; }
};

// Callbacks such as OnComplete("Done") are given as text and find their method through the names
// registered here.
VX_REFLECT(TweenProbe) {
    t.Method("Done", &TweenProbe::Done);
    t.Method("DoneWith", &TweenProbe::DoneWith);
    t.Method("Begun", &TweenProbe::Begun);
    t.Method("OnValue", &TweenProbe::OnValue);
}

// Gives fades something to drive: they reach alpha through the AlphaTarget interface.
class TweenTestGraphic : public Component, public AlphaTarget {
  public:
    float alpha = 1;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

VX_REFLECT(TweenTestGraphic) {}

// Starts a move in its first Update, i.e. in the middle of a frame.
class StartsTweenInUpdate : public Component {
  public:
    // Without this flag a new move would start in each frame and the test could not time a single
    // one.
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        Tweener::MoveTo(gameObject(), {10, 0, 0},
                        TweenOptions{}.Duration(1).Ease(EaseType::linear));
    }
};

VX_REFLECT(StartsTweenInUpdate) {}

// Compares without tolerance, for places where a tween must write its stored target and not a
// computed value close to it.
void ExpectExactly(const Vector3& actual, const Vector3& expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

// Sets the ease because the default is not linear; with it, the expected position is simply
// distance x elapsed fraction.
TweenOptions Linear(float duration) {
    return TweenOptions{}.Duration(duration).Ease(EaseType::linear);
}

class TweenTest : public ::testing::Test {
  protected:
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        return engine.CreateObject(name, parent);
    }
    // Steps until `frame` frames have run since the fixture's start.
    void StepTo(int frame) { engine.Step(frame - static_cast<int>(engine.frameCount())); }
    // Counts lines that contain the fragment, so a line with two matches still counts once.
    size_t LogLinesWith(const std::string& fragment) {
        const auto& lines = engine.log().Lines();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
            return l.find(fragment) != std::string::npos;
        }));
    }
    // Asks the engine's tween system, so it covers the tweens of all objects in this engine.
    size_t liveTweens() const { return engine.system<TweenSystem>()->count(); }

    Engine engine;
};

TEST_F(TweenTest, LinearMoveFollowsEngineTimeAndEndsExactlyOnTarget) {
    GameObject* g = Make("Mover");
    ASSERT_NE(Tweener::MoveTo(g, {10, -4, 2}, Linear(1)), nullptr);
    // Frame 59 is the last one before the end: the object is still short of its target and the
    // tween is still alive.
    const std::pair<int, float> samples[] = {
        {1, 1 / 60.0f}, {15, 0.25f}, {30, 0.5f}, {59, 59 / 60.0f}};
    for (auto [frame, fraction] : samples) {
        StepTo(frame);
        const Vector3 p = g->transform()->position();
        EXPECT_NEAR(p.x, 10 * fraction, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(p.y, -4 * fraction, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(p.z, 2 * fraction, 1e-4f) << "frame " << frame;
    }
    EXPECT_EQ(liveTweens(), 1u);
    StepTo(60);
    ExpectExactly(g->transform()->position(), {10, -4, 2});
    // The component and the system's count must be gone by the end of the same frame that reached
    // the target.
    EXPECT_EQ(g->GetComponent<Tween>(), nullptr);
    EXPECT_EQ(liveTweens(), 0u);
}

TEST_F(TweenTest, RotateToGoesTheShortWayPerAxisAndEndsOnTheExactRotation) {
    GameObject* g = Make("Camera");
    // Both angles are nearer when turned backwards: 357 is -3 and 205.46 is -154.54.
    const Vector3 target{357, 205.46f, 0};
    Tweener::RotateTo(g, target, TweenOptions{}.Duration(2).Local());  // default ease
    // Two seconds are 120 frames; the last one is stepped after the loop because it must be exact.
    for (int frame = 1; frame < 120; ++frame) {
        engine.Step();
        const Vector3 e = g->transform()->localEulerAngles();
        // RotateTo was given no ease, so this also pins easeOutExpo as the default.
        const float f = EaseFraction(EaseType::easeOutExpo, frame / 120.0f);
        // Short way: x goes 0 -> -3 and y 0 -> -154.54, never through 180.
        EXPECT_NEAR(Mathf::DeltaAngle(0, e.x), -3 * f, 1e-3f) << "frame " << frame;
        // Angles read back may differ from the signed value by a full turn, so the comparison goes
        // through DeltaAngle. The tolerance is wider than for x because the angle is much larger.
        EXPECT_NEAR(Mathf::DeltaAngle(0, e.y), -154.54f * f, 2e-3f) << "frame " << frame;
        EXPECT_NEAR(Mathf::DeltaAngle(0, e.z), 0, 1e-3f) << "frame " << frame;
    }
    engine.Step();
    // The final rotation must equal the one built from the target angles, component by component,
    // with no error left from the interpolation.
    const Quaternion q = g->transform()->localRotation();
    const Quaternion want = Quaternion::Euler(target);
    EXPECT_EQ(q.x, want.x);
    EXPECT_EQ(q.y, want.y);
    EXPECT_EQ(q.z, want.z);
    EXPECT_EQ(q.w, want.w);
    const Vector3 e = g->transform()->localEulerAngles();
    EXPECT_NEAR(e.x, 357, 1e-3f);
    EXPECT_NEAR(e.y, 205.46f, 1e-3f);
    EXPECT_EQ(g->GetComponent<Tween>(), nullptr);
}

TEST_F(TweenTest, RotateToCrossesZeroRatherThanTurningTheLongWay) {
    GameObject* g = Make("Turner");
    // From 350 to 10 the short way is 20 degrees through 0, so halfway is 0. Blending the raw
    // numbers would give 180 there.
    g->transform()->SetEulerAngles({0, 350, 0});
    Tweener::RotateTo(g, {0, 10, 0}, Linear(1));
    StepTo(30);
    EXPECT_NEAR(Mathf::DeltaAngle(0, g->transform()->eulerAngles().y), 0, 1e-3f);
    StepTo(60);
    EXPECT_NEAR(g->transform()->eulerAngles().y, 10, 1e-3f);
}

TEST_F(TweenTest, DelayHoldsThenTheTweenStartsFromWhereTheObjectIsThen) {
    GameObject* g = Make("Mover");
    auto* probe = g->AddComponent<TweenProbe>();
    // Not a whole number of frames: the part of frame 31 after the delay counts as play.
    Tweener::MoveTo(g, {10, 0, 0}, Linear(1).Delay(0.51f).OnStart("Begun"));
    // The tween has not begun during its delay, which is why it can still pick up a start position
    // set later.
    EXPECT_FALSE(g->GetComponent<Tween>()->begun());
    StepTo(10);
    g->transform()->SetLocalPosition({4, 0, 0});  // moved by someone else during the delay
    // Frame 30 is at 0.5 s, just before the delay of 0.51 s ends; frame 31, at about 0.517 s, is
    // the first to play.
    StepTo(30);
    EXPECT_EQ(g->transform()->position().x, 4);
    EXPECT_TRUE(probe->calls.empty());
    StepTo(31);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Begun"});
    StepTo(60);
    // At 1 s the tween has played 0.49 s of the way from 4 to 10: 4 + 6 x 0.49 = 6.94. Starting
    // from 0 or rounding the delay to frame 31 would give another number.
    EXPECT_NEAR(g->transform()->position().x, 4 + 6 * 0.49f, 1e-4f);
    // The end falls at 1.51 s, between frame 90 at 1.5 s and frame 91.
    StepTo(90);
    EXPECT_LT(g->transform()->position().x, 10);
    StepTo(91);
    EXPECT_EQ(g->transform()->position().x, 10);
    EXPECT_EQ(liveTweens(), 0u);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Begun"});
}

TEST_F(TweenTest, TweenMadeDuringAFrameStartsCountingWithTheNextFrame) {
    GameObject* g = Make("Mover");
    g->AddComponent<StartsTweenInUpdate>();
    // The move is created in this frame but must not advance in it. If it did, the 30 frames that
    // follow would leave x at about 5.17 and not 5.
    engine.Step();
    EXPECT_EQ(g->transform()->position().x, 0);
    EXPECT_EQ(liveTweens(), 1u);
    engine.Step(30);
    EXPECT_NEAR(g->transform()->position().x, 5, 1e-4f);
    engine.Step(30);
    EXPECT_EQ(g->transform()->position().x, 10);
}

TEST_F(TweenTest, LocalAndWorldSpaceUnderAParentThatMoves) {
    GameObject* parent = Make("Parent");
    // The offset separates the two spaces: both children begin at local 0, which is world 10.
    parent->transform()->SetLocalPosition({10, 0, 0});
    GameObject* local = Make("Local", parent);
    GameObject* world = Make("World", parent);
    Tweener::MoveTo(local, {1, 2, 3}, Linear(1).Local());
    Tweener::MoveTo(world, {1, 2, 3}, Linear(1));
    StepTo(30);
    EXPECT_NEAR(Vector3::Distance(local->transform()->localPosition(), {0.5f, 1, 1.5f}), 0, 1e-4f);
    // The world tween runs from 10 to 1, so x is 5.5 halfway, while the local one is halfway from
    // 0 to 1.
    EXPECT_NEAR(Vector3::Distance(world->transform()->position(), {5.5f, 1, 1.5f}), 0, 1e-4f);

    // Moving the parent halfway through shows what each tween holds on to. The local one ends 1
    // from its parent, at world 21. The world one still ends at world 1, which under a parent at
    // 20 means a local x of -19.
    parent->transform()->SetLocalPosition({20, 0, 0});
    StepTo(60);
    ExpectExactly(local->transform()->localPosition(), {1, 2, 3});
    EXPECT_NEAR(Vector3::Distance(local->transform()->position(), {21, 2, 3}), 0, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(world->transform()->position(), {1, 2, 3}), 0, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(world->transform()->localPosition(), {-19, 2, 3}), 0, 1e-4f);
}

TEST_F(TweenTest, RelativeTweensUseTheirOwnAxesOrTheSpaceAxes) {
    GameObject* by = Make("By");
    GameObject* add = Make("Add");
    GameObject* spin = Make("Spin");
    GameObject* grow = Make("Grow");
    for (GameObject* g : {by, add}) g->transform()->SetEulerAngles({0, 90, 0});  // forward = +x
    grow->transform()->SetLocalScale({1, 2, 1});
    // MoveBy follows the object's own axes, so 2 forward becomes 2 along x after the turn of 90
    // degrees. MoveAdd takes the same vector along the world axes and ends at z = 2.
    Tweener::MoveBy(by, {0, 0, 2}, Linear(1));
    Tweener::MoveAdd(add, {0, 0, 2}, Linear(1));
    Tweener::RotateBy(spin, {0, 270, 0}, Linear(1));
    // ScaleBy multiplies per axis: (1, 2, 1) by (2, 3, 1) gives (2, 6, 1).
    Tweener::ScaleBy(grow, {2, 3, 1}, Linear(1));
    StepTo(30);
    // RotateBy turns the whole amount: halfway is 135, not the short way's -45.
    EXPECT_NEAR(spin->transform()->eulerAngles().y, 135, 1e-3f);
    StepTo(60);
    EXPECT_NEAR(Vector3::Distance(by->transform()->position(), {2, 0, 0}), 0, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(add->transform()->position(), {0, 0, 2}), 0, 1e-5f);
    EXPECT_NEAR(spin->transform()->eulerAngles().y, 270, 1e-3f);
    ExpectExactly(grow->transform()->localScale(), {2, 6, 1});
}

struct LoopCase {
    const char* name;
    LoopType loop;
    EaseType ease;
    std::vector<std::pair<int, float>> samples;  // frame, expected x
};

TEST_F(TweenTest, LoopsRepeatForEverAndNeverComplete) {
    // Frame 90 of the plain loop is halfway through the second cycle, so x is 5 again. Its samples
    // avoid frames 60 and 120, where one cycle ends and the next begins. For the ping-pong, frame
    // 75 is a quarter into the way back, so x is 10 x 0.75 squared = 5.625.
    const LoopCase cases[] = {
        {"loop restarts",
         LoopType::loop,
         EaseType::linear,
         {{30, 5}, {45, 7.5f}, {90, 5}, {105, 7.5f}, {150, 5}}},
        // The eased leg played backwards: t = 0.25 of either leg gives the same 0.625.
        {"ping-pong",
         LoopType::pingPong,
         EaseType::easeInQuad,
         {{15, 0.625f},
          {30, 2.5f},
          {60, 10},
          {75, 5.625f},
          {105, 0.625f},
          {120, 0},
          {135, 0.625f}}},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine per case, so the frame numbers in the samples count from 0.
        Engine e;
        GameObject* g = e.CreateObject("Looper");
        auto* probe = g->AddComponent<TweenProbe>();
        Tweener::MoveTo(g, {10, 0, 0},
                        TweenOptions{}.Duration(1).Ease(c.ease).Loop(c.loop).OnComplete("Done"));
        for (auto [frame, x] : c.samples) {
            e.Step(frame - static_cast<int>(e.frameCount()));
            EXPECT_NEAR(g->transform()->position().x, x, 1e-3f) << "frame " << frame;
        }
        // After a much longer run the tween must still be there, with no completion call made.
        e.Advance(20);
        EXPECT_NE(Tweener::FindRunning(g), nullptr);
        EXPECT_EQ(e.system<TweenSystem>()->count(), 1u);
        EXPECT_TRUE(probe->calls.empty());
    }
}

TEST_F(TweenTest, CompletionCallReachesItsReceiverOnceAtTheEnd) {
    GameObject* mover = Make("Mover");
    auto* self = mover->AddComponent<TweenProbe>();
    GameObject* other = Make("Other");
    auto* target = other->AddComponent<TweenProbe>();
    GameObject* third = Make("Third");
    auto* byComponent = third->AddComponent<TweenProbe>();

    // Three tweens of different kinds share one object and finish on the same frame. Their calls
    // go to another object with an argument, to the tweened object itself, and to a given
    // component.
    Tweener::MoveTo(mover, {1, 0, 0}, Linear(1).OnComplete("DoneWith", other, Arg{7}));
    Tweener::ScaleTo(mover, {2, 2, 2}, Linear(1).OnComplete("Done"));
    Tweener::RotateTo(mover, {0, 90, 0}, Linear(1).OnComplete("Done", byComponent));
    StepTo(59);
    EXPECT_TRUE(target->calls.empty());
    EXPECT_TRUE(self->calls.empty());
    StepTo(60);
    // Another second passes so that a repeated call would show in the lists below.
    engine.Step(60);
    EXPECT_EQ(target->calls, std::vector<std::string>{"DoneWith 7"});
    EXPECT_EQ(self->calls, std::vector<std::string>{"Done"});  // default receiver: the object
    EXPECT_EQ(byComponent->calls, std::vector<std::string>{"Done"});
}

TEST_F(TweenTest, UnknownMethodNamesAreLoggedOnce) {
    GameObject* g = Make("Mover");
    Tweener::MoveTo(g, {1, 0, 0}, Linear(0.5f).OnComplete("NoSuchFinish"));
    // An update call fires every frame; a missing one must not flood the log.
    Tweener::ValueTo(g, 0, 1, Linear(0.5f).Loop(LoopType::loop).OnUpdate("NoSuchUpdate"));
    // The looping value tween looks for its missing method over many frames, yet one log line is
    // allowed. The move, whose completion method is missing too, must still reach its target.
    engine.Step(120);
    EXPECT_EQ(LogLinesWith("NoSuchFinish"), 1u);
    EXPECT_EQ(LogLinesWith("NoSuchUpdate"), 1u);
    EXPECT_EQ(g->transform()->position().x, 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotRealTimeOnes) {
    GameObject* scaled = Make("Scaled");
    GameObject* real = Make("Real");
    Tweener::MoveTo(scaled, {10, 0, 0}, Linear(1).Delay(0.25f));
    Tweener::MoveTo(real, {10, 0, 0}, Linear(1).IgnoreTimeScale());
    // Set before the first step, so the scaled tween spends no time at all, not even on its delay.
    engine.SetTimeScale(0);
    engine.Step(30);
    EXPECT_EQ(scaled->transform()->position().x, 0);
    EXPECT_NEAR(real->transform()->position().x, 5, 1e-4f);
    engine.SetTimeScale(1);
    engine.Step(30);
    // Of the 30 frames since the scale went back to 1, 15 go to the delay and 15 to the move: a
    // quarter of the way, 2.5.
    EXPECT_NEAR(scaled->transform()->position().x, 2.5f, 1e-4f);
    EXPECT_EQ(real->transform()->position().x, 10);
}

TEST_F(TweenTest, InactiveObjectHoldsItsTweenUntilActivated) {
    GameObject* g = Make("Hidden");
    g->SetActive(false);
    Tweener::MoveTo(g, {10, 0, 0}, Linear(1).Delay(0.5f));
    // Longer than delay and duration together. If either ran while the object was inactive, the
    // position after activation would come out too far along.
    engine.Step(120);
    EXPECT_EQ(g->transform()->position().x, 0);
    g->SetActive(true);
    engine.Step(30);  // the delay
    engine.Step(30);
    EXPECT_NEAR(g->transform()->position().x, 5, 1e-4f);
    engine.Step(30);
    EXPECT_EQ(g->transform()->position().x, 10);
}

TEST_F(TweenTest, DestroyingTheObjectKillsItsTweensWithoutCompletionCalls) {
    GameObject* g = Make("Doomed");
    GameObject* watcher = Make("Watcher");
    auto* probe = watcher->AddComponent<TweenProbe>();
    // The receiver is a separate, living object, so a missing call can be put down to the tween's
    // end and not to a dead receiver.
    Tweener::MoveTo(g, {1, 0, 0}, Linear(1).OnComplete("Done", watcher));
    Tweener::FadeTo(g, 0, Linear(1).OnComplete("Done", watcher));  // logs: no graphic
    engine.Step(10);
    engine.Destroy(g);
    // The count is read after one more step, once the destruction has been carried out.
    engine.Step();
    EXPECT_EQ(liveTweens(), 0u);
    // Runs past the moment at which the tweens would have finished.
    engine.Step(120);
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(TweenTest, DestroyedCompletionTargetIsSkipped) {
    GameObject* g = Make("Mover");
    GameObject* gone = Make("Gone");
    gone->AddComponent<TweenProbe>();
    Tweener::MoveTo(g, {1, 0, 0}, Linear(0.5f).OnComplete("Done", gone));
    // The receiver goes before the move ends. The move must carry on to its target, skip the call
    // and leave no log line about it.
    engine.Destroy(gone);
    engine.Step(60);
    EXPECT_EQ(g->transform()->position().x, 1);
    EXPECT_EQ(liveTweens(), 0u);
    EXPECT_EQ(LogLinesWith("Done"), 0u);
}

TEST_F(TweenTest, StopLeavesTheObjectWhereItIs) {
    GameObject* g = Make("Mover");
    auto* probe = g->AddComponent<TweenProbe>();
    Tweener::MoveTo(g, {10, 0, 0}, Linear(1).OnComplete("Done"));
    Tweener::RotateTo(g, {0, 90, 0}, Linear(1).OnComplete("Done"));
    engine.Step(30);
    const Vector3 pos = g->transform()->position();
    const Quaternion rot = g->transform()->rotation();
    Tweener::Stop(g);
    // Checked before the next step: a stopped tween must be out of both lookups at once. The
    // component lookup is checked after the engine has run on.
    EXPECT_EQ(Tweener::FindRunning(g), nullptr);
    EXPECT_TRUE(Tweener::Tweens(g).empty());
    engine.Step(60);
    ExpectExactly(g->transform()->position(), pos);
    EXPECT_EQ(g->transform()->rotation().y, rot.y);
    EXPECT_EQ(g->GetComponent<Tween>(), nullptr);
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(TweenTest, DisabledTweenPausesAndResumesWhenEnabled) {
    GameObject* g = Make("Helicopter");
    Tweener::MoveTo(g, {10, 0, 0}, Linear(1));
    engine.Step(30);
    // Kept from here on, because FindRunning no longer returns the tween once it is disabled.
    Tween* t = Tweener::FindRunning(g);
    ASSERT_NE(t, nullptr);
    t->SetEnabled(false);
    EXPECT_EQ(Tweener::FindRunning(g), nullptr);
    engine.Step(60);
    EXPECT_NEAR(g->transform()->position().x, 5, 1e-4f);
    // A paused tween is still listed by Tweens, although FindRunning skips it.
    EXPECT_EQ(Tweener::Tweens(g).size(), 1u);
    t->SetEnabled(true);
    // The 60 paused frames don't count, so the remaining half takes 30 frames.
    engine.Step(30);
    EXPECT_EQ(g->transform()->position().x, 10);
}

TEST_F(TweenTest, SameKindTweensBothRunUnlessReplaceIsAsked) {
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replace" : "both run");
        Engine e;
        GameObject* g = e.CreateObject("Mover");
        auto* probe = g->AddComponent<TweenProbe>();
        Tweener::MoveTo(g, {10, 0, 0}, Linear(1).OnComplete("Done"));
        e.Step(30);
        // The second move starts from x = 5, where the first has got to by frame 30.
        Tweener::MoveTo(g, {-10, 0, 0}, Linear(1).Replace(replace));
        EXPECT_EQ(Tweener::Tweens(g).size(), replace ? 1u : 2u);
        e.Step(30);
        // The later tween writes last: halfway from 5 to -10.
        EXPECT_NEAR(g->transform()->position().x, -2.5f, 1e-4f);
        // Left to run, the first move completes on frame 60 and makes its call; replaced, it goes
        // without one.
        EXPECT_EQ(probe->calls.size(), replace ? 0u : 1u);
    }
}

TEST_F(TweenTest, PunchScaleWobblesAndReturnsExactlyToTheStart) {
    GameObject* g = Make("Button");
    g->transform()->SetLocalScale({2, 2, 2});
    Tweener::PunchScale(g, {1, 0.5f, 0}, 0.5f);
    float widest = 0;
    bool shrankBelowStart = false;
    // Half a second is 30 frames. The first 29 must wobble, and the last, stepped after the loop,
    // must restore the scale exactly.
    for (int i = 0; i < 29; ++i) {
        engine.Step();
        const Vector3 s = g->transform()->localScale();
        widest = std::max(widest, s.x - 2);
        shrankBelowStart = shrankBelowStart || s.x < 2;
        // The amount for z is 0, so that axis may not move at all.
        EXPECT_EQ(s.z, 2);
    }
    EXPECT_GT(widest, 0.3f);
    EXPECT_TRUE(shrankBelowStart);
    engine.Step();
    ExpectExactly(g->transform()->localScale(), {2, 2, 2});
    EXPECT_EQ(liveTweens(), 0u);
}

TEST_F(TweenTest, ValueTweenHandsEasedValuesToItsReceivers) {
    GameObject* g = Make("Counter");
    auto* probe = g->AddComponent<TweenProbe>();
    std::vector<float> seen;
    Tweener::ValueTo(
        g, 0, 100, [&](float v) { seen.push_back(v); },
        TweenOptions{}.Duration(1).Ease(EaseType::easeInQuad).OnUpdate("OnValue", probe));
    engine.Step(60);
    // One value per frame, including the last, and none at the moment of the call.
    ASSERT_EQ(seen.size(), 60u);
    for (int frame : {1, 15, 30, 59}) {
        const float f = frame / 60.0f;
        // seen[0] belongs to frame 1. At frame 15 the eased value is 100 x 0.25 squared = 6.25.
        EXPECT_NEAR(seen[frame - 1], 100 * f * f, 1e-3f) << "frame " << frame;
    }
    EXPECT_EQ(seen.back(), 100);
    EXPECT_EQ(probe->lastValue, 100);
}

TEST_F(TweenTest, FromTweensJumpAtTheCallAndPlayBackToTheOriginalValues) {
    GameObject* parent = Make("Canvas");
    GameObject* bar = Make("Bar", parent);
    bar->transform()->SetLocalPosition({3, 7, 0});
    GameObject* title = Make("Title");
    title->transform()->SetLocalScale({1, 1, 1});
    GameObject* star = Make("Star");
    const Quaternion starRot = Quaternion::Euler(0, 30, 0);
    star->transform()->SetLocalRotation(starRot);
    auto* graphic = star->AddComponent<TweenTestGraphic>();
    graphic->alpha = 0.8f;

    Tweener::MoveFrom(bar, {-800, 7, 0}, TweenOptions{}.Duration(0.4f).Delay(0.5f).Local());
    Tweener::ScaleFrom(title, {2.5f, 2.5f, 1},
                       TweenOptions{}.Duration(1).Ease(EaseType::easeOutElastic));
    Tweener::RotateFrom(star, {0, 30, 20}, TweenOptions{}.Duration(0.4f).Local());
    Tweener::FadeFrom(star, 0, Linear(1));
    // No step has run yet: a "from" tween puts the object on its start value in the call itself,
    // even if a delay follows.
    EXPECT_EQ(bar->transform()->localPosition().x, -800);
    EXPECT_EQ(title->transform()->localScale().x, 2.5f);
    EXPECT_NEAR(star->transform()->localEulerAngles().z, 20, 1e-3f);
    EXPECT_EQ(graphic->alpha, 0);

    engine.Step(29);
    EXPECT_EQ(bar->transform()->localPosition().x, -800);  // still waiting for its delay
    engine.Step();
    // Half of the fade from 0 back to the original 0.8.
    EXPECT_NEAR(graphic->alpha, 0.4f, 1e-4f);
    // By frame 60 all four are over; the bar is done at 0.9 s, frame 54, after its delay.
    engine.Step(30);
    ExpectExactly(bar->transform()->localPosition(), {3, 7, 0});
    ExpectExactly(title->transform()->localScale(), {1, 1, 1});
    // The star must get back the very rotation it had, not one that is merely close after a trip
    // through angles.
    const Quaternion q = star->transform()->localRotation();
    EXPECT_TRUE(q.x == starRot.x && q.y == starRot.y && q.z == starRot.z && q.w == starRot.w);
    EXPECT_EQ(graphic->alpha, 0.8f);
}

TEST_F(TweenTest, FadeDrivesEveryGraphicOfTheObject) {
    GameObject* g = Make("Intro");
    auto* a = g->AddComponent<TweenTestGraphic>();
    auto* b = g->AddComponent<TweenTestGraphic>();
    // Different starting values show that each graphic fades from its own alpha: halfway they are
    // at 0.5 and 0.25, not at a shared value.
    b->alpha = 0.5f;
    Tweener::FadeTo(g, 0, Linear(1));
    engine.Step(30);
    EXPECT_NEAR(a->alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(b->alpha, 0.25f, 1e-4f);
    engine.Step(30);
    EXPECT_EQ(a->alpha, 0);
    EXPECT_EQ(b->alpha, 0);
}

TEST_F(TweenTest, FadeWithoutAGraphicLogsAndStillCompletes) {
    GameObject* g = Make("Plain");
    auto* probe = g->AddComponent<TweenProbe>();
    // A tween is still returned, so a caller waiting for the completion call is not left hanging.
    ASSERT_NE(Tweener::FadeTo(g, 0, Linear(0.5f).OnComplete("Done")), nullptr);
    EXPECT_EQ(LogLinesWith("/Plain has no alpha"), 1u);
    engine.Step(30);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Done"});
}

TEST_F(TweenTest, BadTimesMeanAnInstantTween) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Zero, negative, NaN and infinite times are all treated as no time at all.
    const std::pair<float, float> cases[] = {{0, 0}, {-1, -1}, {nan, nan}, {inf, inf}};
    for (auto [duration, delay] : cases) {
        SCOPED_TRACE(std::to_string(duration));
        GameObject* g = Make("Snap");
        auto* probe = g->AddComponent<TweenProbe>();
        Tweener::MoveTo(g, {3, 0, 0},
                        TweenOptions{}
                            .Duration(duration)
                            .Delay(delay)
                            .Loop(LoopType::pingPong)
                            .OnComplete("Done"));
        engine.Step();
        ExpectExactly(g->transform()->position(), {3, 0, 0});
        EXPECT_EQ(probe->calls, std::vector<std::string>{"Done"});
    }
    EXPECT_EQ(liveTweens(), 0u);
}

TEST_F(TweenTest, MissingObjectIsRefusedWithALogLine) {
    EXPECT_EQ(Tweener::MoveTo(nullptr, {1, 0, 0}), nullptr);
    // There is no object to lead to an engine, yet the message must reach this engine's log.
    EXPECT_EQ(LogLinesWith("Tweener::MoveTo: no object"), 1u);
    GameObject* g = Make("Doomed");
    // No step follows, so the object is marked for destruction but the pointer can still be
    // passed; the new tween is refused already.
    engine.Destroy(g);
    EXPECT_EQ(Tweener::ScaleTo(g, {2, 2, 2}), nullptr);
    EXPECT_EQ(LogLinesWith("being destroyed"), 1u);
    // Stopping or searching with null is allowed and does nothing.
    Tweener::Stop(nullptr);
    EXPECT_EQ(Tweener::FindRunning(nullptr), nullptr);
}

TEST_F(TweenTest, CopyOfATweeningObjectDoesNotCarryTheTween) {
    GameObject* g = Make("Original");
    Tweener::MoveTo(g, {10, 0, 0}, Linear(1));
    engine.Step(30);
    // Taken halfway, with the tween in full swing; the copy must stay where it was made while the
    // original goes on to 10.
    GameObject* copy = engine.Instantiate(g);
    const float copiedAt = copy->transform()->position().x;
    engine.Step(30);
    EXPECT_EQ(copy->GetComponent<Tween>(), nullptr);
    EXPECT_EQ(copy->transform()->position().x, copiedAt);
    EXPECT_EQ(g->transform()->position().x, 10);
}

TEST_F(TweenTest, RealTimeFadesAndValuesRunWhileTheTimeScaleIsZero) {
    GameObject* overlay = Make("Overlay");
    auto* graphic = overlay->AddComponent<TweenTestGraphic>();
    graphic->alpha = 0;
    // Outside the 0 to 8 the tween delivers, so a missing call would show.
    float value = -1;
    Tweener::FadeTo(overlay, 1, Linear(0.5f).IgnoreTimeScale().Delay(0.25f));
    Tweener::ValueTo(
        overlay, 0, 8, [&](float v) { value = v; }, Linear(1).IgnoreTimeScale());
    GameObject* paused = Make("Paused");
    auto* frozen = paused->AddComponent<TweenTestGraphic>();
    Tweener::FadeTo(paused, 0, Linear(0.5f));
    engine.SetTimeScale(0);
    // StepTo works here because the frame count keeps rising while the time scale is 0. At 0.25 s
    // the delay has just ended, and the value tween is at 8 x 0.25 = 2.
    StepTo(15);
    EXPECT_NEAR(graphic->alpha, 0, 1e-5f) << "the delay runs on real time too";
    EXPECT_NEAR(value, 2, 1e-4f);
    StepTo(30);
    // 0.25 s of the 0.5 s fade have played since the delay ended.
    EXPECT_NEAR(graphic->alpha, 0.5f, 1e-4f);
    StepTo(45);
    EXPECT_EQ(graphic->alpha, 1);
    StepTo(60);
    EXPECT_EQ(value, 8);
    EXPECT_EQ(frozen->alpha, 1) << "a scaled fade waits for the game";
    // The one left is the scaled fade, which has not moved.
    EXPECT_EQ(liveTweens(), 1u);
}

TEST_F(TweenTest, LoopedPunchRepeatsItsWobbleAndPassesTheStartEveryCycle) {
    GameObject* g = Make("Button");
    Tweener::PunchScale(g, {0.1f, 0.1f, 0.1f}, 0.5f, TweenOptions{}.Loop(LoopType::loop));
    std::vector<float> firstCycle;
    for (int f = 1; f <= 30; ++f) {
        engine.Step();
        firstCycle.push_back(g->transform()->localScale().x);
    }
    // Near 1 and not exactly 1: a looping tween has no final step that writes the target.
    EXPECT_NEAR(firstCycle.back(), 1, 1e-5f);
    for (int cycle = 1; cycle < 4; ++cycle) {
        for (int f = 0; f < 30; ++f) {
            engine.Step();
            // Later cycles must match the first frame by frame, so an error that builds up from
            // cycle to cycle would show.
            EXPECT_NEAR(g->transform()->localScale().x, firstCycle[f], 1e-4f)
                << "cycle " << cycle << " frame " << f;
        }
    }
    // The wobble itself: 1 + amount x Punch at the elapsed fraction.
    for (int f : {3, 7, 15}) {
        // Index f was recorded after f + 1 frames, hence the fraction (f + 1) / 30.
        const float expected = 1 + Punch(0.1f, static_cast<float>(f + 1) / 30);
        EXPECT_NEAR(firstCycle[f], expected, 1e-4f) << "frame " << f + 1;
    }
    EXPECT_EQ(liveTweens(), 1u);
}

// The entrances of menu pages: a "from" tween after a delay, sampled against its curve.
struct EntranceCase {
    const char* name;
    EaseType ease;
    float duration, delay;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const EntranceCase& c, std::ostream* os) {
    *os << c.name;
}

// Inherits the fixture's engine and helpers and adds the parameter.
class TweenEntranceTest : public TweenTest, public ::testing::WithParamInterface<EntranceCase> {};

TEST_P(TweenEntranceTest, FromTweenWaitsAtItsStartThenFollowsItsCurveAtFixedPoints) {
    const EntranceCase& c = GetParam();
    GameObject* g = Make("Panel");
    g->transform()->SetLocalPosition({0, 100, 0});
    Tweener::MoveFrom(g, {0, 800, 0},
                      TweenOptions{}.Duration(c.duration).Delay(c.delay).Ease(c.ease).Local());
    EXPECT_EQ(g->transform()->localPosition().y, 800) << "jumps to the start at once";
    // Adding 0.5 rounds to the nearest frame. The cast alone cuts off, so a product just under 21
    // for a delay of 0.35 would become 20.
    const int delayFrames = static_cast<int>(c.delay * 60 + 0.5f);
    const int length = static_cast<int>(c.duration * 60 + 0.5f);
    StepTo(delayFrames);
    EXPECT_NEAR(g->transform()->localPosition().y, 800, 1e-3f) << "still waiting";
    for (float fraction : {0.25f, 0.5f, 0.75f}) {
        // The lengths used are 24, 48 and 60 frames, so the quarter points fall on whole frames
        // and the curve can be sampled at the exact fraction.
        StepTo(delayFrames + static_cast<int>(fraction * static_cast<float>(length)));
        // A "from" tween plays from the given 800 to the original 100, so the expected value is
        // the ease over that reversed range.
        EXPECT_NEAR(g->transform()->localPosition().y, Ease(c.ease, 800, 100, fraction), 1e-2f)
            << "at " << fraction;
    }
    StepTo(delayFrames + length);
    EXPECT_EQ(g->transform()->localPosition().y, 100);
    EXPECT_EQ(liveTweens(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, TweenEntranceTest,
    ::testing::Values(EntranceCase{"Spring", EaseType::spring, 0.8f, 0.2f},
                      EntranceCase{"OutBack", EaseType::easeOutBack, 0.4f, 0.35f},
                      EntranceCase{"OutExpo", EaseType::easeOutExpo, 1, 0},
                      EntranceCase{"OutElastic", EaseType::easeOutElastic, 0.8f, 0.1f},
                      EntranceCase{"InBack", EaseType::easeInBack, 0.4f, 0.05f},
                      EntranceCase{"Linear", EaseType::linear, 0.4f, 0.5f}),
    [](const ::testing::TestParamInfo<EntranceCase>& info) {
        // Becomes part of the test's name, so case names must be unique and hold no blanks or
        // punctuation.
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace vx
