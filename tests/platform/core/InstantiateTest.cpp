/*
 * Checks that Engine::Instantiate makes an independent copy of an object tree: references to
 * objects inside the tree move to their copies, references to objects outside keep their target,
 * and fields that are not described start from their default. The fixture builds Root with a
 * Child, plus an unrelated Other, and links them through an InLinks component on each of the two
 * tree objects. The last test does the same from a JSON template, which must itself stay out of
 * the running scene. Awake calls are counted in one global, so a test that compares the count has
 * to know where it was last reset.
 */
#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "tests/platform/core/TempContent.h"
#include "tests/platform/math/MathTestHelpers.h"

namespace vx {
namespace {

// Global because Awake runs inside Instantiate, before the test has any pointer to the copy.
int g_awakes = 0;

// Holds a reference in each form the copy has to follow: to an object, to a component, inside a
// list, and as target and argument of a binding.
class InLinks : public Component {
  public:
    Ref<GameObject> child;
    Ref<InLinks> childLinks;
    Ref<GameObject> outside;
    Ref<GameObject> self;
    std::vector<Ref<GameObject>> list;
    Binding binding;
    int value = 0;
    int undescribed = 0;  // not a field: copies start from the default
    void Awake() override { ++g_awakes; }
    void Poke() {}
};

// The names given here are also the keys used by the JSON template below.
VX_REFLECT(InLinks) {
    t.Field("child", &InLinks::child);
    t.Field("childLinks", &InLinks::childLinks);
    t.Field("outside", &InLinks::outside);
    t.Field("self", &InLinks::self);
    t.Field("list", &InLinks::list);
    t.Field("binding", &InLinks::binding);
    t.Field("value", &InLinks::value);
    t.Method("Poke", &InLinks::Poke);
}

class InstantiateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Reset before the components are added: both wake as they are added to active objects, so
        // a test body starts with a count of 2.
        g_awakes = 0;
        other = engine.CreateObject("Other");
        root = engine.CreateObject("Root");
        child = engine.CreateObject("Child", root);
        rootLinks = root->AddComponent<InLinks>();
        childLinks = child->AddComponent<InLinks>();
        rootLinks->child = child;
        rootLinks->childLinks = childLinks;
        rootLinks->outside = other;
        rootLinks->self = root;
        // The null entry checks that an empty reference stays empty and keeps its place in the
        // list.
        rootLinks->list = {child, other, nullptr};
        rootLinks->binding.target = child;
        rootLinks->binding.component = "InLinks";
        rootLinks->binding.method = "Poke";
        // The argument can hold several types. Wrapping the pointer in a Ref selects the one that
        // is treated as a reference.
        rootLinks->binding.arg = Ref<GameObject>(root);
        rootLinks->value = 7;
        rootLinks->undescribed = 9;
        childLinks->outside = root;  // points up, still inside the copied tree
    }
    Engine engine;
    GameObject *other = nullptr, *root = nullptr, *child = nullptr;
    InLinks *rootLinks = nullptr, *childLinks = nullptr;
};

TEST_F(InstantiateTest, ReferencesIntoTheCopiedTreeFollowTheCopy) {
    GameObject* copy = engine.Instantiate(root);
    ASSERT_NE(copy, nullptr);
    // Stops the test here if the child is missing, since its index is used next.
    ASSERT_EQ(copy->children().size(), 1u);
    GameObject* copyChild = copy->children()[0];
    auto* links = copy->GetComponent<InLinks>();
    ASSERT_NE(links, nullptr);
    EXPECT_NE(links, rootLinks);
    EXPECT_EQ(links->child.get(), copyChild);
    EXPECT_EQ(links->childLinks.get(), copyChild->GetComponent<InLinks>());
    EXPECT_EQ(links->self.get(), copy);
    EXPECT_EQ(links->outside.get(), other);  // outside the tree: same target
    ASSERT_EQ(links->list.size(), 3u);
    EXPECT_EQ(links->list[0].get(), copyChild);
    EXPECT_EQ(links->list[1].get(), other);
    EXPECT_EQ(links->list[2].get(), nullptr);
    EXPECT_EQ(links->binding.target.get(), copyChild);
    EXPECT_EQ(std::get<Ref<GameObject>>(links->binding.arg).get(), copy);
    EXPECT_EQ(links->binding.method, "Poke");
    // Root refers to Child and Child refers back to Root, so neither copy's references can be
    // settled until both copies exist.
    EXPECT_EQ(copyChild->GetComponent<InLinks>()->outside.get(), copy);
    EXPECT_EQ(links->value, 7);
    // The original holds 9, so a 0 shows the value was not carried over.
    EXPECT_EQ(links->undescribed, 0);
    // The original is untouched.
    EXPECT_EQ(rootLinks->child.get(), child);
    EXPECT_EQ(rootLinks->self.get(), root);
}

TEST_F(InstantiateTest, CopyIsARootCloneThatWakesAtOnce) {
    root->transform()->SetLocalPosition(Vector3(1, 2, 3));
    GameObject* copy = engine.Instantiate(root);
    EXPECT_EQ(copy->name, "Root(Clone)");
    EXPECT_EQ(copy->children()[0]->name, "Child");
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_TRUE(test::Near(copy->transform()->position(), Vector3(1, 2, 3)));
    EXPECT_EQ(g_awakes, 4);  // two originals, two copies
    // Awake runs within Instantiate, but Start waits for the next step.
    EXPECT_FALSE(copy->GetComponent<InLinks>()->started());
    engine.Step();
    EXPECT_TRUE(copy->GetComponent<InLinks>()->started());
    // Other, Root, Child and the two copied objects.
    EXPECT_EQ(engine.LiveObjects().size(), 5u);
}

TEST_F(InstantiateTest, InactiveOriginalGivesAnInactiveCopyThatSleeps) {
    child->SetActive(false);
    // Drops the two calls from SetUp, so the 1 below is the copied root alone and the 2 adds the
    // child once it is activated.
    g_awakes = 0;
    GameObject* copy = engine.Instantiate(root);
    GameObject* copyChild = copy->children()[0];
    EXPECT_FALSE(copyChild->activeSelf());
    EXPECT_EQ(g_awakes, 1);
    copyChild->SetActive(true);
    EXPECT_EQ(g_awakes, 2);
}

TEST_F(InstantiateTest, PlacedCopyTakesTheWorldPoseUnderItsParent) {
    GameObject* holder = engine.CreateObject("Holder");
    // The pose passed to Instantiate is in world space. Taken as local values, it would be shifted
    // by the holder's 10 along x and turned to 90 + 45 = 135 degrees.
    holder->transform()->SetLocalPosition(Vector3(10, 0, 0));
    holder->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    GameObject* copy = engine.Instantiate(root, Vector3(0, 0, 5), Quaternion::Euler(0, 45, 0),
                                          holder->transform());
    EXPECT_EQ(copy->parent(), holder);
    EXPECT_TRUE(test::Near(copy->transform()->position(), Vector3(0, 0, 5)));
    EXPECT_TRUE(test::SameRotation(copy->transform()->rotation(), Quaternion::Euler(0, 45, 0)));
    EXPECT_EQ(engine.Find("/Holder/Root(Clone)/Child"), copy->children()[0]);
}

TEST_F(InstantiateTest, CopyingACopyRemapsAgainAndMissingOriginalsAreLogged) {
    GameObject* first = engine.Instantiate(root);
    GameObject* second = engine.Instantiate(first);
    // The suffix is added to the name as it stands, so it piles up with each generation of copies.
    EXPECT_EQ(second->name, "Root(Clone)(Clone)");
    EXPECT_EQ(second->GetComponent<InLinks>()->child.get(), second->children()[0]);
    // Takes away whatever was logged so far, so the count at the end is one entry for each of the
    // two failed calls.
    engine.log().TakeNew();
    // The cast settles which overload receives the null.
    EXPECT_EQ(engine.Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(engine.Instantiate(Prefab{}), nullptr);
    EXPECT_EQ(engine.log().TakeNew().size(), 2u);
}

TEST(InstantiateTemplateTest, TemplateStaysOutOfTheFrameAndItsCopiesRemap) {
    test::TempContent content;
    // Paths inside a template start at its own root object, so "/Turret/Barrel" is the child
    // listed below.
    content.Write("templates/Turret.json", R"({
        "name": "Turret", "position": [0, 1, 0],
        "components": [{"type": "InLinks", "child": "/Turret/Barrel", "self": "/Turret",
                        "value": 3}],
        "children": [{"name": "Barrel", "components": [{"type": "InLinks"}]}]
    })");
    Engine engine(content.Config());
    g_awakes = 0;
    Prefab prefab = engine.GetPrefab("templates/Turret.json");
    ASSERT_TRUE(prefab);
    // Loading builds the whole tree but wakes nothing and shows it to no lookup.
    EXPECT_FALSE(prefab.get()->live());
    EXPECT_EQ(g_awakes, 0);
    EXPECT_EQ(engine.Find("Turret"), nullptr);
    EXPECT_TRUE(engine.LiveObjects().empty());
    EXPECT_EQ(engine.GetPrefab("templates/Turret.json").get(), prefab.get());  // loaded once

    GameObject* a = engine.Instantiate(prefab, Vector3(5, 0, 0), Quaternion::identity());
    GameObject* b = engine.Instantiate(prefab);
    // Two components in each of two copies. The template adds nothing to the count.
    EXPECT_EQ(g_awakes, 4);
    for (GameObject* copy : {a, b}) {
        auto* links = copy->GetComponent<InLinks>();
        EXPECT_EQ(links->child.get(), copy->children()[0]);
        EXPECT_EQ(links->self.get(), copy);
        EXPECT_EQ(links->value, 3);
    }
    // A given position replaces the template's own, while the copy made without one keeps the
    // template's (0, 1, 0).
    EXPECT_TRUE(test::Near(a->transform()->position(), Vector3(5, 0, 0)));
    EXPECT_TRUE(test::Near(b->transform()->position(), Vector3(0, 1, 0)));
    EXPECT_EQ(engine.LiveObjects().size(), 4u);
    engine.Step();
    // The step starts components in the scene, and the template's must not be among them.
    EXPECT_EQ(prefab.get()->GetComponent<InLinks>()->started(), false);
}

}  // namespace
}  // namespace vx
