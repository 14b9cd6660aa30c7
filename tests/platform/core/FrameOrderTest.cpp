#include <gtest/gtest.h>

#include "platform/core/Core.h"

namespace vx {
namespace {

std::vector<std::string>* g_frame = nullptr;
void Note(const std::string& e) {
    if (g_frame) g_frame->push_back(e);
}

// Records the platform hooks around the component handlers; quiet unless a test listens.
class FrameOrderProbe : public EngineSystem {
  public:
    void BeginFrame() override { Note("BeginFrame"); }
    void BeforeFixedStep(float) override { Note("BeforeFixedStep"); }
    void FixedStep(float) override { Note("FixedStep"); }
    void AfterSequences(float) override { Note("AfterSequences"); }
    void Animate(float) override { Note("Animate"); }
    void Render() override { Note("Render"); }
    void EndFrame() override { Note("EndFrame"); }
};
VX_SYSTEM(FrameOrderProbe, 1000);

class FoProbe : public Component {
  public:
    std::string label = "P";
    void Start() override { Note(label + ".Start"); }
    void FixedUpdate() override { Note(label + ".FixedUpdate"); }
    void Update() override { Note(label + ".Update"); }
    void LateUpdate() override { Note(label + ".LateUpdate"); }
    void OnDestroy() override { Note(label + ".OnDestroy"); }
    void Call() { Note(label + ".Invoke"); }
    Routine Waiter() {
        co_await WaitSeconds{0.01};
        Note(label + ".Sequence");
    }
};

VX_REFLECT(FoProbe) {
    t.Method("Call", &FoProbe::Call);
    t.Sequence("Waiter", &FoProbe::Waiter);
}

class FrameOrderTest : public ::testing::Test {
  protected:
    void SetUp() override { g_frame = &events; }
    void TearDown() override { g_frame = nullptr; }
    std::vector<std::string> events;
    Engine engine;
};

TEST_F(FrameOrderTest, OneFrameRunsEveryStageInItsPlace) {
    FoProbe* p = engine.CreateObject("P")->AddComponent<FoProbe>();
    engine.Step();
    p->Invoke("Call", 0.01f);
    p->StartCoroutine("Waiter");
    engine.Destroy(p->gameObject());
    events.clear();
    engine.StepWith(0.02);  // exactly one fixed step, and both timers due
    EXPECT_EQ(events, (std::vector<std::string>{"BeginFrame", "BeforeFixedStep", "P.FixedUpdate",
                                                "FixedStep", "P.Update", "P.Invoke", "P.Sequence",
                                                "AfterSequences", "Animate", "P.LateUpdate",
                                                "Render", "P.OnDestroy", "EndFrame"}));
}

TEST_F(FrameOrderTest, NewComponentStartsBeforeItsFirstUpdateAndGetsNoFixedStepBeforeStart) {
    engine.CreateObject("P")->AddComponent<FoProbe>();
    events.clear();
    engine.StepWith(0.05);  // two fixed steps, both before Start
    EXPECT_EQ(events, (std::vector<std::string>{"BeginFrame", "BeforeFixedStep", "FixedStep",
                                                "BeforeFixedStep", "FixedStep", "P.Start",
                                                "P.Update", "AfterSequences", "Animate",
                                                "P.LateUpdate", "Render", "EndFrame"}));
    events.clear();
    engine.StepWith(0.02);
    EXPECT_EQ(events[2], "P.FixedUpdate");
}

TEST_F(FrameOrderTest, HandlersRunInCreationOrderWithinEachStage) {
    for (const char* name : {"A", "B", "C"})
        engine.CreateObject(name)->AddComponent<FoProbe>()->label = name;
    engine.StepWith(0.02);
    events.clear();
    engine.StepWith(0.02);
    std::vector<std::string> handlers;
    for (const auto& e : events)
        if (e.find('.') != std::string::npos) handlers.push_back(e);
    EXPECT_EQ(handlers, (std::vector<std::string>{"A.FixedUpdate", "B.FixedUpdate", "C.FixedUpdate",
                                                  "A.Update", "B.Update", "C.Update",
                                                  "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}));
}

TEST_F(FrameOrderTest, FixedStepsFollowScaledTimeAtTheirOwnRate) {
    engine.CreateObject("P")->AddComponent<FoProbe>();
    engine.Step();
    events.clear();
    engine.Advance(1.0);  // 60 frames of 1/60 s: 50 fixed steps of 0.02 s
    EXPECT_EQ(std::count(events.begin(), events.end(), "P.FixedUpdate"), 50);
    EXPECT_EQ(std::count(events.begin(), events.end(), "P.Update"), 60);
    events.clear();
    engine.SetTimeScale(0.5f);
    engine.Advance(1.0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "P.FixedUpdate"), 25);
}

TEST_F(FrameOrderTest, DisabledOrInactiveComponentsMissEveryPerFrameHandler) {
    FoProbe* off = engine.CreateObject("Off")->AddComponent<FoProbe>();
    FoProbe* disabled = engine.CreateObject("Disabled")->AddComponent<FoProbe>();
    off->label = "Off";
    disabled->label = "Disabled";
    engine.StepWith(0.02);
    off->gameObject()->SetActive(false);
    disabled->SetEnabled(false);
    events.clear();
    engine.StepWith(0.04);
    EXPECT_EQ(events, (std::vector<std::string>{"BeginFrame", "BeforeFixedStep", "FixedStep",
                                                "BeforeFixedStep", "FixedStep", "AfterSequences",
                                                "Animate", "Render", "EndFrame"}));
}

}  // namespace
}  // namespace vx
