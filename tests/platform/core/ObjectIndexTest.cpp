/*
 * Checks the engine's lookups by component type and by tag against a slow but plain scan of the
 * live objects. Scanned and ScannedWithTag give the expected answer, and ExpectLookupsAsScanned
 * compares it with each kind of lookup, order included. One test applies long random sequences of
 * changes and compares after every step, while the others single out cases such as creation order,
 * destruction, templates, scene loads and the change counter. The fixture only writes the content
 * files, and each test makes its own engine from them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/core/Core.h"
#include "tests/platform/core/TempContent.h"

namespace vx {
namespace {

class IxBase : public Component {};
VX_REFLECT(IxBase) {}

// A lookup for the base type has to return these too, in their place among the plain ones.
class IxDerived : public IxBase {};
VX_REFLECT(IxDerived) {
    t.Base<IxBase>();
}

class IxOther : public Component {};
VX_REFLECT(IxOther) {}

// A class that is not described, with a described descendant that names no base.
class IxUndescribed : public Component {};
class IxLeaf : public IxUndescribed {};
VX_REFLECT(IxLeaf) {}

// Changes what the lookups see while it is taken down: its object is re-tagged and gets one
// more component, which dies with it.
class IxChurn : public Component {
  public:
    void OnDisable() override { gameObject()->tag = "Enemy"; }
    void OnDestroy() override { gameObject()->AddComponent<IxOther>(); }
};
VX_REFLECT(IxChurn) {}

// Random steps draw a tag from this list, and every comparison asks for all of them.
const char* const kTags[] = {"Untagged", "Enemy", "Player", "MainCamera"};

// What the lookups must return: every live object that is active and not being destroyed, in
// creation order, and its components of the type in their order, by the classes themselves.
template <class T>
std::vector<T*> Scanned(const Engine& engine) {
    // An object passed to Destroy can stay in the live list until the frame ends, so it has to be
    // filtered out here.
    std::vector<T*> out;
    for (GameObject* g : engine.LiveObjects())
        if (g->activeInHierarchy() && !g->destroyed())
            for (T* c : g->GetComponents<T>()) out.push_back(c);
    return out;
}

std::vector<GameObject*> ScannedWithTag(const Engine& engine, const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* g : engine.LiveObjects())
        if (g->activeInHierarchy() && !g->destroyed() && g->tag == tag) out.push_back(g);
    return out;
}

template <class T>
void ExpectFoundAsScanned(const Engine& engine, const char* type) {
    // The single lookup must return the first entry of the full one, or null when there is none.
    const std::vector<T*> scanned = Scanned<T>(engine);
    EXPECT_EQ(engine.FindObjectsOfType<T>(), scanned) << type;
    EXPECT_EQ(engine.FindObjectOfType<T>(), scanned.empty() ? nullptr : scanned.front()) << type;
}

// The raw list holds the components of every active object, those being destroyed included.
void ExpectListedAsActive(const Engine& engine) {
    // Unlike Scanned, this leaves out the check for destroyed objects, because the raw list still
    // holds their components.
    std::vector<Component*> active, listed;
    for (GameObject* g : engine.LiveObjects())
        if (g->activeInHierarchy())
            for (IxBase* c : g->GetComponents<IxBase>()) active.push_back(c);
    for (const ComponentEntry& e : engine.ComponentsOfType(TypeOf<IxBase>()))
        listed.push_back(e.component);
    EXPECT_EQ(listed, active);
}

void ExpectLookupsAsScanned(const Engine& engine) {
    ExpectListedAsActive(engine);
    ExpectFoundAsScanned<IxBase>(engine, "IxBase");
    ExpectFoundAsScanned<IxDerived>(engine, "IxDerived");
    ExpectFoundAsScanned<IxOther>(engine, "IxOther");
    ExpectFoundAsScanned<IxUndescribed>(engine, "IxUndescribed");
    ExpectFoundAsScanned<IxChurn>(engine, "IxChurn");
    // Covers a component that the tests never add themselves.
    ExpectFoundAsScanned<Transform>(engine, "Transform");
    for (const char* tag : kTags) {
        const std::vector<GameObject*> scanned = ScannedWithTag(engine, tag);
        EXPECT_EQ(engine.FindGameObjectsWithTag(tag), scanned) << tag;
        EXPECT_EQ(engine.FindWithTag(tag), scanned.empty() ? nullptr : scanned.front()) << tag;
    }
}

class ObjectIndexTest : public ::testing::Test {
  protected:
    ObjectIndexTest() {
        // The inactive Spare puts a component in the tree that lookups must skip. The scene below
        // also places this template inside Camp, so a scene load covers nested templates.
        content.Write("templates/Squad.json", R"({"name": "Squad", "tag": "Enemy",
            "components": [{"type": "IxDerived"}, {"type": "IxChurn"}],
            "children": [{"name": "Leader", "tag": "Player", "components": [{"type": "IxLeaf"}]},
                         {"name": "Spare", "active": false, "components": [{"type": "IxBase"}]}]})");
        content.Write("scenes/a.json", R"({"objects": [
            {"name": "Camp", "tag": "Enemy", "components": [{"type": "IxBase"}, {"type": "IxOther"}],
             "children": [{"template": "templates/Squad.json"}]},
            {"name": "Hidden", "tag": "Player", "active": false,
             "components": [{"type": "IxDerived"}]}
        ]})");
    }
    // The engines are local to the test bodies, so the files outlast them.
    test::TempContent content;
};

// Runs `steps` operations drawn from `seed` on objects and components picked at random, checking
// every lookup against a scan of the scene after each one.
void PlayRandomOperations(Engine& engine, uint32_t seed, int steps) {
    // The seed is fixed, so a failing run repeats exactly with the same standard library.
    std::mt19937 rng(seed);
    // The upper bound is inclusive, hence n - 1. n must not be 0, since the subtraction would wrap
    // around, so the callers first check that their lists are not empty.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const TypeInfo* types[] = {&TypeOf<IxBase>(), &TypeOf<IxDerived>(), &TypeOf<IxOther>(),
                               &TypeOf<IxLeaf>(), &TypeOf<IxChurn>()};
    for (int step = 0; step < steps; ++step) {
        // A copy, because the operations below change the engine's own list.
        const std::vector<GameObject*> live = engine.LiveObjects();
        GameObject* some = live.empty() ? nullptr : live[pick(live.size())];
        // Transforms are left out, so no step destroys or disables one.
        std::vector<Component*> parts;
        for (GameObject* g : live)
            for (const auto& c : g->components())
                if (c.get() != g->transform()) parts.push_back(c.get());
        const size_t op = pick(13);
        // Stays in effect for the rest of this round, so a mismatch in the comparison names the
        // seed, step and operation that led to it.
        SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step) + ", op " +
                     std::to_string(op));
        // With no object alive, whatever number was drawn turns into a creation, so the other
        // branches can rely on having one.
        if (op == 0 || !some) {
            // With an object at hand, about half of the new ones become its child and the rest go
            // to the top level.
            engine.CreateObject("New", pick(2) && some ? some : nullptr);
        } else if (op == 1) {
            some->AddComponent(*types[pick(std::size(types))]);
        } else if (op == 2 && !parts.empty()) {
            engine.Destroy(parts[pick(parts.size())]);
        } else if (op == 3) {
            some->SetActive(!some->activeSelf());
        } else if (op == 4 && !parts.empty()) {
            Component* c = parts[pick(parts.size())];
            c->SetEnabled(!c->enabled());
        } else if (op == 5) {
            engine.Destroy(some);
        } else if (op == 6) {
            some->tag = kTags[pick(std::size(kTags))];
        } else if (op == 7) {
            engine.Instantiate(some);
        } else if (op == 8) {
            engine.Instantiate(engine.GetPrefab("templates/Squad.json"));
        } else if (op == 9) {
            engine.Step();
        } else if (op == 10) {
            GameObject* parent = live[pick(live.size())];
            // Two times in three the object is attached, otherwise it moves to the top level. The
            // chosen parent can be the object itself or one of its own descendants.
            some->transform()->SetParent(pick(3) ? parent->transform() : nullptr);
        } else if (op == 11) {
            engine.DontDestroyOnLoad(some);
        } else {
            // Also reached by operations 2 and 4 when there is no component to pick, not just by
            // 12. A failed assertion leaves only this function, so the caller checks for failures
            // itself.
            ASSERT_TRUE(engine.LoadSceneFile("scenes/a.json", "A"));
        }
        // Compared after every single step, so the first operation that breaks a lookup is the one
        // reported.
        ExpectLookupsAsScanned(engine);
    }
}

TEST_F(ObjectIndexTest, RandomOperationsKeepEveryLookupAsAScanOfTheSceneFindsIt) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        Engine engine(content.Config());
        ASSERT_TRUE(engine.LoadSceneFile("scenes/a.json", "A"));
        ExpectLookupsAsScanned(engine);
        PlayRandomOperations(engine, seed, 300);
        // Stops at the first failing seed, which keeps the output to one sequence.
        if (HasFailure()) return;
    }
}

TEST_F(ObjectIndexTest, OrderIsTheObjectsCreationThenTheirComponents) {
    Engine engine(content.Config());
    GameObject* first = engine.CreateObject("First");
    GameObject* second = engine.CreateObject("Second");
    // Added to the second object first, so an index that went by the time of adding would put this
    // component ahead of the other two.
    auto* late = second->AddComponent<IxDerived>();
    auto* early = first->AddComponent<IxBase>();
    auto* later = first->AddComponent<IxDerived>();
    EXPECT_EQ(engine.FindObjectsOfType<IxBase>(), (std::vector<IxBase*>{early, later, late}));
    EXPECT_EQ(engine.FindObjectsOfType<IxDerived>(), (std::vector<IxDerived*>{later, late}));
    first->tag = "Player";
    second->tag = "Player";
    second->tag = "Enemy";
    second->tag = "Player";  // back again: still after the first
    EXPECT_EQ(engine.FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{first, second}));
}

TEST_F(ObjectIndexTest, ADestroyedObjectLeavesTheLookupsAtOnceAndItsComponentsWithIt) {
    Engine engine(content.Config());
    GameObject* g = engine.CreateObject("Doomed");
    g->tag = "Enemy";
    g->AddComponent<IxChurn>();
    engine.Destroy(g);
    // No step has run yet: the object is still waiting to be destroyed but is already hidden.
    EXPECT_EQ(engine.FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<IxChurn>(), nullptr);
    engine.Step();  // its handlers re-tag it and add a component as it goes
    EXPECT_EQ(engine.FindObjectOfType<IxOther>(), nullptr);
    EXPECT_TRUE(engine.FindGameObjectsWithTag("Enemy").empty());
    ExpectLookupsAsScanned(engine);
}

TEST_F(ObjectIndexTest, TemplatesAndObjectsBeingLoadedAreNeverFound) {
    Engine engine(content.Config());
    const Prefab squad = engine.GetPrefab("templates/Squad.json");
    // The template's root is tagged Enemy and has an IxDerived, so the lookups below would find it
    // if templates were included.
    ASSERT_TRUE(squad.root);
    EXPECT_EQ(engine.FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<IxDerived>(), nullptr);
    GameObject* copy = engine.Instantiate(squad);
    EXPECT_EQ(engine.FindWithTag("Enemy"), copy);
    EXPECT_EQ(engine.FindObjectOfType<IxDerived>(), copy->GetComponent<IxDerived>());
    EXPECT_EQ(engine.FindObjectsOfType<IxUndescribed>().size(), 1u);  // the leader's leaf
}

TEST_F(ObjectIndexTest, ASceneLoadTakesTheOldSceneOutOfTheLookupsButNotWhatIsKept) {
    Engine engine(content.Config());
    ASSERT_TRUE(engine.LoadSceneFile("scenes/a.json", "A"));
    GameObject* kept = engine.CreateObject("Kept");
    kept->tag = "Enemy";
    engine.DontDestroyOnLoad(kept);
    // Kept only to compare addresses. It is not followed after the second load, which takes the
    // old scene away.
    GameObject* oldCamp = engine.Find("Camp");
    ASSERT_TRUE(engine.LoadSceneFile("scenes/a.json", "A"));
    const std::vector<GameObject*> enemies = engine.FindGameObjectsWithTag("Enemy");
    // The kept object, the new Camp and the new Squad inside it. The old Camp and Squad carried
    // the same tag and must be gone.
    ASSERT_EQ(enemies.size(), 3u);  // the kept one first: it is older than the new scene
    EXPECT_EQ(enemies[0], kept);
    EXPECT_NE(enemies[1], oldCamp);
    EXPECT_EQ(enemies[1]->name, "Camp");
    ExpectLookupsAsScanned(engine);
}

TEST_F(ObjectIndexTest, TheGenerationMovesWithEveryChangeALookupCouldSee) {
    Engine engine(content.Config());
    GameObject* g = engine.CreateObject("Thing");
    Component* c = g->AddComponent<IxBase>();
    // Run in this order on the same objects, so each entry is a real change to what the earlier
    // ones left. The component is destroyed only after it has been disabled, and its object goes
    // last.
    const std::function<void()> changes[] = {
        [&] { g->tag = "Player"; },
        [&] { g->SetActive(false); },
        [&] { g->SetActive(true); },
        [&] { c->SetEnabled(false); },
        [&] { g->AddComponent<IxOther>(); },
        [&] { engine.CreateObject("More"); },
        [&] {
            // The step carries the removal through to the end of the frame, so the entry covers
            // the whole of it.
            engine.Destroy(c);
            engine.Step();
        },
        [&] { engine.Destroy(g); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        const uint64_t before = engine.lookupGeneration();
        changes[i]();
        // Only a difference is required, so one change may move the number by any amount.
        EXPECT_NE(engine.lookupGeneration(), before) << "change " << i;
    }
    Engine other(content.Config());
    // The numbers also differ between engines, so a result remembered with one engine's number is
    // not mistaken for the other's.
    EXPECT_NE(other.lookupGeneration(), engine.lookupGeneration());
}

}  // namespace
}  // namespace vx
