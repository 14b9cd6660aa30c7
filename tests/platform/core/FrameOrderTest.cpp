/*
 * Pins the order of stages within one engine frame. An extra engine system notes the platform
 * hooks and a probe component notes its own handlers, both into one shared list, so the list shows
 * how they interleave. Input, playback and presses come first, then any fixed steps, Update with
 * its due timers, tweens, animation, LateUpdate, rendering, destruction and the end of the frame.
 * Most tests step once to get Start out of the way, then clear the list and step with a chosen
 * duration.
 */
#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

namespace vx {
namespace {

std::vector<std::string>* g_frame = nullptr;
void NoteFrame(const std::string& e) {
    if (g_frame) g_frame->push_back(e);
}

// Records the platform hooks around the component handlers; it runs after the platform's
// systems in each hook.
class FrameOrderProbe : public EngineSystem {
  public:
    void Input() override { NoteFrame("Input"); }
    void Playback() override { NoteFrame("Playback"); }
    void Presses() override { NoteFrame("Presses"); }
    void BeforeFixedStep(float) override { NoteFrame("BeforeFixedStep"); }
    void FixedStep(float) override { NoteFrame("FixedStep"); }
    void Tweens(float) override { NoteFrame("Tweens"); }
    void Animate(float) override { NoteFrame("Animate"); }
    void Render() override { NoteFrame("Render"); }
    void EndFrame() override { NoteFrame("EndFrame"); }
};

EngineConfig ProbedConfig() {
    using H = FrameHook;
    EngineConfig config;
    // The row lists the hooks the probe overrides; one left out would not be called and its entry
    // would be absent from the list.
    config.extraSystems.push_back(
        SlotOf<FrameOrderProbe>({H::Input, H::Playback, H::Presses, H::BeforeFixedStep,
                                 H::FixedStep, H::Tweens, H::Animate, H::Render, H::EndFrame}));
    return config;
}

class FoProbe : public Component {
  public:
    std::string label = "P";
    void Start() override { NoteFrame(label + ".Start"); }
    void FixedUpdate() override { NoteFrame(label + ".FixedUpdate"); }
    void Update() override { NoteFrame(label + ".Update"); }
    void LateUpdate() override { NoteFrame(label + ".LateUpdate"); }
    void OnDestroy() override { NoteFrame(label + ".OnDestroy"); }
    void Call() { NoteFrame(label + ".Invoke"); }
    void Clicked() { NoteFrame(label + ".Click"); }
    // The note comes after the wait, so it marks the point in the frame where waiting sequences
    // resume, not where StartCoroutine was called.
    Routine Waiter() {
        co_await WaitSeconds{0.01};
        NoteFrame(label + ".Sequence");
    }
};

// Invoke, the button binding and StartCoroutine look these up by string, so the names must match
// those the tests use.
VX_REFLECT(FoProbe) {
    t.Method("Call", &FoProbe::Call);
    t.Method("Clicked", &FoProbe::Clicked);
    t.Sequence("Waiter", &FoProbe::Waiter);
}

class FrameOrderTest : public ::testing::Test {
  protected:
    void SetUp() override { g_frame = &events; }
    void TearDown() override { g_frame = nullptr; }
    std::vector<std::string> events;
    Engine engine{ProbedConfig()};
};

TEST_F(FrameOrderTest, OneFrameRunsEveryStageInItsPlace) {
    FoProbe* p = engine.CreateObject("P")->AddComponent<FoProbe>();
    // This step takes P through Start and adds about 0.017 s, too little for a 0.02 s fixed step.
    // The 0.02 s below brings the total to about 0.037 s, enough for one.
    engine.Step();
    p->Invoke("Call", 0.01f);
    p->StartCoroutine("Waiter");
    // The request is carried out after Render, so P still runs its handlers for this frame before
    // OnDestroy.
    engine.Destroy(p->gameObject());
    events.clear();
    engine.StepWith(0.02);  // exactly one fixed step, and both timers due
    EXPECT_EQ(events, (std::vector<std::string>{
                          "Input", "Playback", "Presses", "BeforeFixedStep", "P.FixedUpdate",
                          "FixedStep", "P.Update", "P.Invoke", "P.Sequence", "Tweens", "Animate",
                          "P.LateUpdate", "Render", "P.OnDestroy", "EndFrame"}));
}

TEST_F(FrameOrderTest, NewComponentStartsBeforeItsFirstUpdateAndGetsNoFixedStepBeforeStart) {
    engine.CreateObject("P")->AddComponent<FoProbe>();
    events.clear();
    engine.StepWith(0.05);  // two fixed steps, both before Start
    EXPECT_EQ(events, (std::vector<std::string>{"Input", "Playback", "Presses", "BeforeFixedStep",
                                                "FixedStep", "BeforeFixedStep", "FixedStep",
                                                "P.Start", "P.Update", "Tweens", "Animate",
                                                "P.LateUpdate", "Render", "EndFrame"}));
    events.clear();
    // The 0.01 s left over from 0.05 s plus this 0.02 s gives one fixed step. Four hooks come
    // before its handler, which puts it at index 4.
    engine.StepWith(0.02);
    EXPECT_EQ(events[4], "P.FixedUpdate");
}

TEST_F(FrameOrderTest, HandlersRunInCreationOrderWithinEachStage) {
    for (const char* name : {"A", "B", "C"})
        engine.CreateObject(name)->AddComponent<FoProbe>()->label = name;
    engine.StepWith(0.02);
    events.clear();
    engine.StepWith(0.02);
    std::vector<std::string> handlers;
    // Handler entries have a dot after the label and hook entries have none, so this drops the
    // hooks.
    for (const auto& e : events)
        if (e.find('.') != std::string::npos) handlers.push_back(e);
    EXPECT_EQ(handlers, (std::vector<std::string>{"A.FixedUpdate", "B.FixedUpdate", "C.FixedUpdate",
                                                  "A.Update", "B.Update", "C.Update",
                                                  "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}));
}

TEST_F(FrameOrderTest, FixedStepsFollowScaledTimeAtTheirOwnRate) {
    engine.CreateObject("P")->AddComponent<FoProbe>();
    // Besides running Start, this leaves 1/60 s in hand, so the totals below fall between
    // multiples of 0.02 s and rounding does not cost a fixed step.
    engine.Step();
    events.clear();
    engine.Advance(1.0);  // 60 frames of 1/60 s: 50 fixed steps of 0.02 s
    EXPECT_EQ(std::count(events.begin(), events.end(), "P.FixedUpdate"), 50);
    EXPECT_EQ(std::count(events.begin(), events.end(), "P.Update"), 60);
    events.clear();
    engine.SetTimeScale(0.5f);
    // Sixty frames now add 0.5 s of scaled time, which makes 25 fixed steps.
    engine.Advance(1.0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "P.FixedUpdate"), 25);
}

TEST_F(FrameOrderTest, DisabledOrInactiveComponentsMissEveryPerFrameHandler) {
    FoProbe* off = engine.CreateObject("Off")->AddComponent<FoProbe>();
    FoProbe* disabled = engine.CreateObject("Disabled")->AddComponent<FoProbe>();
    off->label = "Off";
    disabled->label = "Disabled";
    engine.StepWith(0.02);
    // Two separate switches are covered: one turns off the whole object, the other a single
    // component. The platform hooks go on regardless.
    off->gameObject()->SetActive(false);
    disabled->SetEnabled(false);
    events.clear();
    engine.StepWith(0.04);
    EXPECT_EQ(events, (std::vector<std::string>{"Input", "Playback", "Presses", "BeforeFixedStep",
                                                "FixedStep", "BeforeFixedStep", "FixedStep",
                                                "Tweens", "Animate", "Render", "EndFrame"}));
}

TEST_F(FrameOrderTest, AButtonHandlerRunsWhenItsTouchIsDispatchedAtTheFrameStart) {
    FoProbe* p = engine.CreateObject("P")->AddComponent<FoProbe>();
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* widget = engine.CreateObject("Button", canvas);
    auto* rect = widget->AddComponent<UIRect>();
    rect->anchor = {0, 0};
    rect->anchoredPosition = {640, 400};
    rect->size = {200, 100};
    widget->AddComponent<Image>();
    widget->AddComponent<Button>()->onClick = {Binding{p->gameObject(), "FoProbe", "Clicked", {}}};
    InputSystem& input = *engine.system<InputSystem>();
    input.TouchDown(0, {640, 400});
    // The press gets a frame of its own, which also runs P's Start; the click comes with the
    // release read in the next frame.
    engine.StepWith(0.02);
    input.TouchUp(0, {640, 400});
    events.clear();
    engine.StepWith(0.02);
    // The probe notes a hook after the platform's systems in it: the release the input step
    // read reaches the button in the press routing, before any fixed step or Update.
    EXPECT_EQ(events, (std::vector<std::string>{"Input", "Playback", "P.Click", "Presses",
                                                "BeforeFixedStep", "P.FixedUpdate", "FixedStep",
                                                "P.Update", "Tweens", "Animate", "P.LateUpdate",
                                                "Render", "EndFrame"}));
}

TEST_F(FrameOrderTest, ASystemRunsOnlyInTheHooksItsRowNames) {
    EngineConfig config;
    config.extraSystems.push_back(
        SlotOf<FrameOrderProbe>({FrameHook::FixedStep, FrameHook::EndFrame}));
    // Both engines would note into the same list, so only this one is stepped. A fresh engine
    // given 0.02 s makes one fixed step, hence the single FixedStep entry.
    Engine other(config);
    events.clear();
    other.StepWith(0.02);
    EXPECT_EQ(events, (std::vector<std::string>{"FixedStep", "EndFrame"}));
}

}  // namespace
}  // namespace vx
