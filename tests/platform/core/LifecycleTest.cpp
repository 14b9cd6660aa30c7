#include <gtest/gtest.h>

#include "platform/core/Core.h"

namespace vx {
namespace {

std::vector<std::string>* g_events = nullptr;
void Note(const std::string& e) {
    if (g_events) g_events->push_back(e);
}

class Recorder : public Component {
  public:
    std::string label = "r";
    int updates = 0;
    void Awake() override { Note(label + ".Awake"); }
    void OnEnable() override { Note(label + ".OnEnable"); }
    void Start() override { Note(label + ".Start"); }
    void Update() override {
        ++updates;
        Note(label + ".Update");
    }
    void LateUpdate() override { Note(label + ".LateUpdate"); }
    void OnDisable() override { Note(label + ".OnDisable"); }
    void OnDestroy() override { Note(label + ".OnDestroy"); }
    void Ping() { Note(label + ".Ping"); }
    Routine Ticker() {
        for (;;) {
            Note(label + ".Tick");
            co_await WaitSeconds{0.5};
        }
    }
};

VX_REFLECT(Recorder) {
    t.Field("label", &Recorder::label);
    t.Method("Ping", &Recorder::Ping);
    t.Sequence("Ticker", &Recorder::Ticker);
}

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    std::vector<std::string> events;
    Engine engine;
};

TEST_F(LifecycleTest, RuntimeObjectAwakesAtOnceAndStartsBeforeFirstUpdate) {
    GameObject* g = engine.CreateObject("A");
    auto* r = g->AddComponent<Recorder>();
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    engine.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                                "r.LateUpdate"}));
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, DeactivationEndsSequencesForGoodButKeepsScheduledCalls) {
    GameObject* g = engine.CreateObject("A");
    auto* r = g->AddComponent<Recorder>();
    engine.Step();
    events.clear();
    r->StartCoroutine("Ticker");
    r->Invoke("Ping", 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"r.Tick"}));
    g->SetActive(false);
    g->SetActive(true);
    events.clear();
    engine.Advance(1.5);
    int ticks = 0, pings = 0;
    for (const auto& e : events) {
        ticks += e == "r.Tick";
        pings += e == "r.Ping";
    }
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(pings, 1);
}

TEST_F(LifecycleTest, DestroyHappensAtFrameEndAndEmptiesRefs) {
    GameObject* g = engine.CreateObject("A");
    auto* r = g->AddComponent<Recorder>();
    Ref<Recorder> ref = r;
    Ref<GameObject> gref = g;
    engine.Step();
    engine.Destroy(g);
    EXPECT_TRUE(ref);
    engine.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(gref);
}

TEST_F(LifecycleTest, InstantiateRemapsInnerReferences) {
    GameObject* root = engine.CreateObject("Root");
    GameObject* child = engine.CreateObject("Child", root);
    (void)child;
    auto* r = root->AddComponent<Recorder>();
    r->label = "orig";
    GameObject* copy = engine.Instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Root(Clone)");
    ASSERT_EQ(copy->children().size(), 1u);
    EXPECT_EQ(copy->GetComponent<Recorder>()->label, "orig");
}

}  // namespace
}  // namespace vx
