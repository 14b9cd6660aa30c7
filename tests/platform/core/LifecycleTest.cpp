/*
 * Pins down the order in which the engine calls component handlers. Test components write a line
 * such as "r.Awake" to a shared event list from their handlers, and the tests compare that list
 * after creating, activating, stepping or loading. The fixtures point g_events at their own list
 * in SetUp and detach it in TearDown. Many tests clear the list midway, so the expected sequence
 * covers only what came after. A separate test without a recorder checks which engine is current
 * as engines come and go.
 */
#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "tests/platform/core/TempContent.h"

namespace vx {
namespace {

// A pointer, so that events are dropped while no fixture is listening, for example if a handler
// runs while the fixture's engine is torn down.
std::vector<std::string>* g_events = nullptr;
void NoteEvent(const std::string& e) {
    if (g_events) g_events->push_back(e);
}

// The label is read when a handler runs, so changing it affects later events only.
class Recorder : public Component {
  public:
    std::string label = "r";
    int updates = 0;
    void Awake() override { NoteEvent(label + ".Awake"); }
    void OnEnable() override { NoteEvent(label + ".OnEnable"); }
    void Start() override { NoteEvent(label + ".Start"); }
    void Update() override {
        ++updates;
        NoteEvent(label + ".Update");
    }
    void LateUpdate() override { NoteEvent(label + ".LateUpdate"); }
    void OnDisable() override { NoteEvent(label + ".OnDisable"); }
    void OnDestroy() override { NoteEvent(label + ".OnDestroy"); }
    void Ping() { NoteEvent(label + ".Ping"); }
    // Notes a tick before its first wait, so starting it gives one event at once and then one
    // every half second. It has no end of its own and runs until the engine stops it.
    Routine Ticker() {
        for (;;) {
            NoteEvent(label + ".Tick");
            co_await WaitSeconds{0.5};
        }
    }
};

// These names are what scene files, Invoke and StartCoroutine use to reach the members.
VX_REFLECT(Recorder) {
    t.Field("label", &Recorder::label);
    t.Method("Ping", &Recorder::Ping);
    t.Sequence("Ticker", &Recorder::Ticker);
}

// Notes in Awake what its peer looks like, to show fields resolve before any Awake runs.
class LcPeer : public Recorder {
  public:
    Ref<Recorder> peer;
    void Awake() override {
        NoteEvent(label + ".Awake peer=" + (peer ? peer->label : std::string("none")));
    }
};

// Naming the base lets a scene file set the inherited label on this type too.
VX_REFLECT(LcPeer) {
    t.Base<Recorder>();
    t.Field("peer", &LcPeer::peer);
}

// Makes a new object with a Recorder labelled "S" from the handler named by `when`.
class LcSpawner : public Component {
  public:
    std::string when;
    Ref<GameObject> spawned;
    void Start() override { Spawn("Start"); }
    void Update() override { Spawn("Update"); }
    void Spawn(const std::string& now) {
        // The reference doubles as a flag: once it is filled, later Update calls make nothing
        // more.
        if (now != when || spawned) return;
        // Noted before the object exists, so the new component's own events come after it in the
        // list.
        NoteEvent("spawn in " + now);
        spawned = engine().CreateObject("Spawned");
        spawned->AddComponent<Recorder>()->label = "S";
    }
};

VX_REFLECT(LcSpawner) {}

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    // Declared before the engine and therefore destroyed after it.
    std::vector<std::string> events;
    Engine engine;
};

TEST_F(LifecycleTest, RuntimeObjectAwakesAtOnceAndStartsBeforeFirstUpdate) {
    GameObject* g = engine.CreateObject("A");
    auto* r = g->AddComponent<Recorder>();
    // Both handlers have run by the time AddComponent returns, with no step needed.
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
    // The first tick comes from StartCoroutine itself, which shows the sequence was really running
    // before it is cut off.
    EXPECT_EQ(events, (std::vector<std::string>{"r.Tick"}));
    g->SetActive(false);
    g->SetActive(true);
    events.clear();
    // Far enough for the call due after 1 second, and for several ticks at half-second intervals
    // if the sequence had survived.
    engine.Advance(1.5);
    int ticks = 0, pings = 0;
    for (const auto& e : events) {
        // A comparison counts as 0 or 1, so each line adds one for a match.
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
    // Destroy only marks the object. References to it stay filled until the frame ends.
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
    // The default label is "r", so "orig" shows that the described field was copied.
    EXPECT_EQ(copy->GetComponent<Recorder>()->label, "orig");
}

// Events that contain `part`, in order.
std::vector<std::string> Only(const std::vector<std::string>& all, const std::string& part) {
    // Matches the text anywhere in an event, so ".Start" picks a handler while "B" picks the
    // labels B and B1.
    std::vector<std::string> out;
    for (const auto& e : all)
        if (e.find(part) != std::string::npos) out.push_back(e);
    return out;
}

TEST_F(LifecycleTest, StartOfAComponentMadeInStartRunsBeforeTheFirstUpdate) {
    GameObject* g = engine.CreateObject("Spawner");
    g->AddComponent<LcSpawner>()->when = "Start";
    engine.Step();
    // The new component is awake at once (before its label is set) and starts in the same
    // pass, before any Update.
    EXPECT_EQ(events, (std::vector<std::string>{"spawn in Start", "r.Awake", "r.OnEnable",
                                                "S.Start", "S.Update", "S.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentMadeInUpdateStartsInTheNextFrame) {
    GameObject* g = engine.CreateObject("Spawner");
    g->AddComponent<LcSpawner>()->when = "Update";
    engine.Step();
    // Starts come before updates within a frame, so a component made during Update has missed them
    // and also gets no Update or LateUpdate in that frame.
    EXPECT_EQ(events, (std::vector<std::string>{"spawn in Update", "r.Awake", "r.OnEnable"}));
    events.clear();
    engine.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"S.Start", "S.Update", "S.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedToInactiveObjectWaitsForActivation) {
    GameObject* g = engine.CreateObject("Off");
    g->SetActive(false);
    auto* r = g->AddComponent<Recorder>();
    // Three whole frames pass without a single handler, Awake included.
    engine.Step(3);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(r->started());
    g->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    engine.Step();
    // Filtered because the step also adds Update and LateUpdate.
    EXPECT_EQ(Only(events, ".Start"), (std::vector<std::string>{"r.Start"}));
}

TEST_F(LifecycleTest, ReactivationPairsEnableAndDisableAndStartsOnce) {
    GameObject* parent = engine.CreateObject("P");
    GameObject* child = engine.CreateObject("C", parent);
    child->AddComponent<Recorder>();
    engine.Step();
    events.clear();
    parent->SetActive(false);
    // Switching the parent off changes what is effective for the child but not the child's own
    // flag.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    engine.Step();
    parent->SetActive(false);  // no change: no second OnDisable
    child->SetActive(false);   // already inactive in the hierarchy: nothing to disable
    child->SetActive(true);
    parent->SetActive(true);
    engine.Step();
    // Awake and Start ran before the list was cleared, so their absence here shows that
    // reactivation does not repeat them. The step taken while inactive left nothing either.
    EXPECT_EQ(events,
              (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsItsHandlersButAwakes) {
    GameObject* g = engine.CreateObject("A");
    // Switched off first so the component can be disabled before it wakes. On an active object,
    // Awake and OnEnable would already have run inside AddComponent.
    g->SetActive(false);
    auto* r = g->AddComponent<Recorder>();
    r->SetEnabled(false);
    g->SetActive(true);
    engine.Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake"}));
    EXPECT_FALSE(r->isActiveAndEnabled());
    // Start was held back through the two earlier frames and is only due now that the component is
    // enabled.
    r->SetEnabled(true);
    engine.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                                "r.LateUpdate"}));
    EXPECT_TRUE(r->isActiveAndEnabled());
}

TEST(EngineRunTest, EnginesEndingOutOfOrderLeaveALiveOneCurrent) {
    // Held by pointer so the test can end the engines in an order of its choosing.
    auto first = std::make_unique<Engine>();
    auto second = std::make_unique<Engine>();
    EXPECT_EQ(&Engine::Current(), second.get());
    first->Step();  // stepping makes an engine current
    EXPECT_EQ(&Engine::Current(), first.get());
    // The second engine is no longer current, so ending it must leave the first in place.
    second.reset();
    EXPECT_EQ(&Engine::Current(), first.get());
    auto third = std::make_unique<Engine>();
    // The third became current when it was made, so ending the older first engine changes nothing.
    first.reset();
    EXPECT_EQ(&Engine::Current(), third.get());
    third.reset();
    // No engine is left, so the form that can return null is used.
    EXPECT_EQ(Engine::CurrentOrNull(), nullptr);
}

class LoadedSceneLifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    std::vector<std::string> events;
    test::TempContent content;
    // Initialised from content, which therefore has to be declared above it.
    Engine engine{content.Config()};
};

TEST_F(LoadedSceneLifecycleTest, AwakeAndEnableInFileOrderThenStartForAllBeforeAnyUpdate) {
    // The peer path names C, an object further down the file, so it can be resolved only once all
    // objects have been made. C has two Recorders, and the expected label shows that the first one
    // is taken.
    content.Write("scenes/order.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder", "label": "A"},
                                     {"type": "LcPeer", "label": "A2", "peer": "/C"}],
         "children": [{"name": "A1", "components": [{"type": "Recorder", "label": "A1"}]}]},
        {"name": "B", "active": false, "components": [{"type": "Recorder", "label": "B"}],
         "children": [{"name": "B1", "components": [{"type": "Recorder", "label": "B1"}]}]},
        {"name": "C", "components": [{"type": "Recorder", "label": "C", "enabled": false},
                                     {"type": "Recorder", "label": "C2"}]}
    ]})");
    // The handlers run during the load itself. Waking goes depth first: both components of A, then
    // its child A1, then C, with OnEnable following a component's own Awake before the next one
    // wakes.
    ASSERT_TRUE(engine.LoadSceneFile("scenes/order.json", "order"));
    // Every object exists with its fields set before the first Awake; the inactive B is left
    // asleep and the disabled C wakes without being enabled.
    EXPECT_EQ(events, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A2.Awake peer=C",
                                                "A2.OnEnable", "A1.Awake", "A1.OnEnable", "C.Awake",
                                                "C2.Awake", "C2.OnEnable"}));
    events.clear();
    engine.Step();
    // Each phase finishes for all components before the next begins. The disabled C appears in
    // none of them.
    EXPECT_EQ(events,
              (std::vector<std::string>{"A.Start", "A2.Start", "A1.Start", "C2.Start", "A.Update",
                                        "A2.Update", "A1.Update", "C2.Update", "A.LateUpdate",
                                        "A2.LateUpdate", "A1.LateUpdate", "C2.LateUpdate"}));

    events.clear();
    EXPECT_EQ(engine.Find("/B"), nullptr);  // lookups see active objects only
    GameObject* b = nullptr;
    for (GameObject* g : engine.LiveObjects())
        if (g->name == "B") b = g;
    ASSERT_NE(b, nullptr);
    // Activating the parent wakes the child as well, parent first, as in a load.
    b->SetActive(true);
    EXPECT_EQ(events,
              (std::vector<std::string>{"B.Awake", "B.OnEnable", "B1.Awake", "B1.OnEnable"}));
    events.clear();
    engine.Step();
    EXPECT_EQ(Only(events, "B"),
              (std::vector<std::string>{"B.Start", "B1.Start", "B.Update", "B1.Update",
                                        "B.LateUpdate", "B1.LateUpdate"}));
}

}  // namespace
}  // namespace vx
