/*
 * Checks how the engine removes objects and components. Destroy queues a request: the target
 * finishes the current frame, gets OnDisable and OnDestroy at its end, and afterwards a Ref to it
 * reads as null. Probe components append their handler calls to a list the fixture owns, and the
 * tests step the engine and compare that list or look at a Ref. The Ref is taken before the step
 * because a raw pointer cannot tell that its target has gone.
 */
#include <gtest/gtest.h>

#include "platform/core/Core.h"

namespace vx {
namespace {

std::vector<std::string>* g_log = nullptr;
void Note(const std::string& e) {
    if (g_log) g_log->push_back(e);
}

class DsProbe : public Component {
  public:
    std::string label = "d";
    Ref<GameObject> alsoDestroy;  // destroyed from this one's OnDestroy
    bool destroySelfInUpdate = false;
    void Update() override {
        Note(label + ".Update");
        if (destroySelfInUpdate) engine().Destroy(gameObject());
    }
    void LateUpdate() override { Note(label + ".LateUpdate"); }
    void OnDisable() override { Note(label + ".OnDisable"); }
    void OnDestroy() override {
        Note(label + ".OnDestroy");
        if (alsoDestroy) engine().Destroy(alsoDestroy.get());
    }
    void Ping() { Note(label + ".Ping"); }
};

// Registration by name is what lets Invoke reach Ping from a string.
VX_REFLECT(DsProbe) {
    t.Method("Ping", &DsProbe::Ping);
}

// Adds a component to its own dying object.
class DsAdder : public Component {
  public:
    void OnDestroy() override {
        auto* p = gameObject()->AddComponent<DsProbe>();
        p->label = "late";
    }
};

VX_REFLECT(DsAdder) {}

class DestroyTest : public ::testing::Test {
  protected:
    void SetUp() override { g_log = &events; }
    // Clearing the pointer before the fixture's members are destroyed keeps handlers run by the
    // engine's own destruction out of the list.
    void TearDown() override { g_log = nullptr; }
    DsProbe* Make(const std::string& name, GameObject* parent = nullptr) {
        auto* p = engine.CreateObject(name, parent)->AddComponent<DsProbe>();
        p->label = name;
        return p;
    }
    std::vector<std::string> events;
    Engine engine;
};

TEST_F(DestroyTest, DestroyInUpdateFinishesTheFrameThenEmptiesRefs) {
    DsProbe* a = Make("A");
    engine.Step();
    a->destroySelfInUpdate = true;
    Ref<DsProbe> ref = a;
    Ref<GameObject> gref = a->gameObject();
    events.clear();
    engine.Step();
    EXPECT_EQ(events,
              (std::vector<std::string>{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(gref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(engine.LiveObjects().empty());
}

TEST_F(DestroyTest, DelayedDestroyWaitsForScaledTime) {
    DsProbe* a = Make("A");
    Ref<DsProbe> ref = a;
    engine.Destroy(a->gameObject(), 0.5f);
    // At 1/60 s a frame, 29 frames make about 0.483 s, short of 0.5 s; the thirtieth completes the
    // delay.
    engine.Step(29);
    EXPECT_TRUE(ref);
    EXPECT_EQ(engine.Find("A"), a->gameObject());
    engine.Step();
    EXPECT_FALSE(ref);

    DsProbe* b = Make("B");
    Ref<DsProbe> bref = b;
    engine.Destroy(b->gameObject(), 0.1f);
    engine.SetTimeScale(0);
    // At scale 0 these two seconds add no scaled time, so the 0.1 s delay does not run down.
    engine.Advance(2.0);
    EXPECT_TRUE(bref);
    engine.SetTimeScale(1);
    engine.Advance(0.1);
    EXPECT_FALSE(bref);
}

TEST_F(DestroyTest, ChildrenGoWithTheirParentAndEachHandlerRunsOnce) {
    DsProbe* root = Make("Root");
    DsProbe* child = Make("Child", root->gameObject());
    DsProbe* leaf = Make("Leaf", child->gameObject());
    Ref<GameObject> leafRef = leaf->gameObject();
    engine.Step();
    events.clear();
    // Leaf is reached twice, by its own request and through Root, and Root is requested twice,
    // while Child is reached only through its parent. Each must still get one OnDestroy.
    engine.Destroy(leaf->gameObject());
    engine.Destroy(root->gameObject());
    engine.Destroy(root->gameObject());
    engine.Step();
    EXPECT_FALSE(leafRef);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Leaf.OnDestroy"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Root.OnDestroy"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Child.OnDestroy"), 1);
    EXPECT_TRUE(engine.LiveObjects().empty());
}

TEST_F(DestroyTest, DestroyingAChildDetachesItFromItsParent) {
    DsProbe* root = Make("Root");
    DsProbe* child = Make("Child", root->gameObject());
    engine.Destroy(child->gameObject());
    engine.Step();
    EXPECT_TRUE(root->gameObject()->children().empty());
    EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(DestroyTest, DestroyingAComponentKeepsItsObject) {
    DsProbe* a = Make("A");
    GameObject* g = a->gameObject();
    Ref<DsProbe> ref = a;
    engine.Step();
    events.clear();
    engine.Destroy(a);
    engine.Destroy(a);                         // twice in a frame: still one set of handlers
    EXPECT_EQ(g->GetComponent<DsProbe>(), a);  // gone at the frame's end, not before
    engine.Step();
    EXPECT_EQ(events,
              (std::vector<std::string>{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(g->GetComponent<DsProbe>(), nullptr);
    EXPECT_EQ(g->components().size(), 1u);  // the transform stays
    engine.Step();
    EXPECT_EQ(engine.Find("A"), g);
}

TEST_F(DestroyTest, TheTransformCannotBeDestroyed) {
    DsProbe* a = Make("A");
    // Emptying the log first makes the later count cover only the entry from the refused destroy.
    engine.log().TakeNew();
    engine.Destroy(a->transform());
    engine.Step();
    EXPECT_EQ(engine.log().TakeNew().size(), 1u);
    EXPECT_NE(a->gameObject()->transform(), nullptr);
    EXPECT_EQ(engine.Find("A"), a->gameObject());
}

TEST_F(DestroyTest, ObjectDestroyedFromOnDestroyGoesInTheSameFrame) {
    DsProbe* a = Make("A");
    DsProbe* b = Make("B");
    // B is requested while A's OnDestroy runs at the frame's end, so requests made by handlers
    // must be handled before that frame is over, not left for the next one.
    a->alsoDestroy = b->gameObject();
    Ref<DsProbe> bref = b;
    engine.Step();
    engine.Destroy(a->gameObject());
    engine.Step();
    EXPECT_FALSE(bref);
}

TEST_F(DestroyTest, NeverAwakenedObjectsGetNoHandlers) {
    GameObject* off = engine.CreateObject("Off");
    // Deactivating the object before the component is added keeps the component from waking, and
    // one that was not awakened gets neither OnDisable nor OnDestroy.
    off->SetActive(false);
    off->AddComponent<DsProbe>()->label = "Off";
    engine.Step();
    engine.Destroy(off);
    engine.Step();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(engine.LiveObjects().empty());
}

TEST_F(DestroyTest, PendingCallsAndNullDestroyAreHarmless) {
    DsProbe* a = Make("A");
    // The object goes at the end of the first frame, about 0.017 s in, before the 0.05 s and 0.1 s
    // calls fall due.
    a->Invoke("Ping", 0.1f);
    a->InvokeRepeating("Ping", 0.05f, 0.05f);
    engine.Destroy(a->gameObject());
    engine.Destroy(nullptr);
    engine.Advance(1.0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "A.Ping"), 0);
}

TEST_F(DestroyTest, ComponentAddedInOnDestroyDiesWithTheObject) {
    GameObject* g = engine.CreateObject("A");
    g->AddComponent<DsAdder>();
    engine.Step();
    engine.Destroy(g);
    engine.Step();
    // DsAdder logs nothing itself. The probe it adds to the dying object still gets its closing
    // handlers in the same frame, but no Update.
    EXPECT_EQ(events, (std::vector<std::string>{"late.OnDisable", "late.OnDestroy"}));
    events.clear();
    engine.Step(2);  // nothing of the dead object is updated
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(engine.LiveObjects().empty());
}

}  // namespace
}  // namespace vx
