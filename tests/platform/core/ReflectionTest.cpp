/*
 * Checks the reflection layer: components described in VX_REFLECT blocks are filled from scene
 * JSON, read back, called and looked up by name. RfAll notes each operation it runs as text in
 * calls, so a test can tell which one ran and with what argument. RfDerived adds a described base
 * and a hidden operation, and RfStatics adds class statics that have to be reset between engines.
 * The descriptions are held by one Registry for the whole program, while each test makes its own
 * Engine over temporary content.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Core.h"
#include "tests/platform/core/TempContent.h"
#include "tests/platform/math/MathTestHelpers.h"

namespace vx {
namespace {

// The values are written out because the scene below gives the mode as the number 2.
enum class RfMode { Off = 0, Slow = 1, Fast = 2 };

// Holds a field of each kind the scene test sets, and operations with no argument, an int, a
// float, a bool, a string and an object.
class RfAll : public Component {
  public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    double precise = 0;
    std::string text;
    Vector2 v2;
    Vector3 v3;
    Quaternion rot;
    Color color;
    Rect rect;
    RfMode mode = RfMode::Off;
    std::vector<int> numbers;
    Ref<GameObject> target;
    Prefab prefab;
    Binding onClick;

    // Left out of the description on purpose of the tests: they read it directly and it is no
    // scene field.
    std::vector<std::string> calls;
    void Clear() { calls.push_back("Clear"); }
    void SetCount(int v) { calls.push_back("SetCount " + std::to_string(v)); }
    // std::to_string prints a float with six decimals, so 2 is noted as "SetSpeed 2.000000".
    void SetSpeed(float v) { calls.push_back("SetSpeed " + std::to_string(v)); }
    void SetFlag(bool v) { calls.push_back(std::string("SetFlag ") + (v ? "true" : "false")); }
    void SetText(std::string v) { calls.push_back("SetText " + v); }
    // Takes null, which is what a call without an argument passes.
    void Aim(GameObject* g) { calls.push_back("Aim " + (g ? g->name : std::string("none"))); }
};

// The strings are the names that scene keys and CallMethod use; the C++ member names play no part
// in a lookup.
VX_REFLECT(RfAll) {
    t.Field("flag", &RfAll::flag);
    t.Field("count", &RfAll::count);
    t.Field("speed", &RfAll::speed);
    t.Field("precise", &RfAll::precise);
    t.Field("text", &RfAll::text);
    t.Field("v2", &RfAll::v2);
    t.Field("v3", &RfAll::v3);
    t.Field("rot", &RfAll::rot);
    t.Field("color", &RfAll::color);
    t.Field("rect", &RfAll::rect);
    t.Field("mode", &RfAll::mode);
    t.Field("numbers", &RfAll::numbers);
    t.Field("target", &RfAll::target);
    t.Field("prefab", &RfAll::prefab);
    t.Field("onClick", &RfAll::onClick);
    t.Method("Clear", &RfAll::Clear);
    t.Method("SetCount", &RfAll::SetCount);
    t.Method("SetSpeed", &RfAll::SetSpeed);
    t.Method("SetFlag", &RfAll::SetFlag);
    t.Method("SetText", &RfAll::SetText);
    t.Method("Aim", &RfAll::Aim);
}

class RfDerived : public RfAll {
  public:
    int extra = 0;
    // Not virtual: a call through an RfAll pointer would still run the base version. Calls by name
    // reach this one because RfDerived's description has its own "Clear".
    void Clear() { calls.push_back("Derived.Clear"); }
};

VX_REFLECT(RfDerived) {
    // Lets lookups go on to RfAll, so "speed" and "SetText" are found on RfDerived without being
    // listed again.
    t.Base<RfAll>();
    t.Field("extra", &RfDerived::extra);
    t.Method("Clear", &RfDerived::Clear);  // hides the base operation of the same name
}

// Statics outlive any one Engine, so a value left by one run would leak into the next unless each
// start resets it.
class RfStatics : public Component {
  public:
    static int lives;
    static Ref<GameObject> holder;
    static int resets;
};
int RfStatics::lives = 0;
Ref<GameObject> RfStatics::holder;
int RfStatics::resets = 0;

VX_REFLECT(RfStatics) {
    // The reset value 3 differs from the initializer 0, so a test can tell a reset from a variable
    // nobody touched.
    t.Static("lives", &RfStatics::lives, 3);
    t.Static("holder", &RfStatics::holder);
    // Counts the resets, which shows that the hook runs once for each engine start.
    t.OnReset([] { ++RfStatics::resets; });
}

class ReflectionTest : public ::testing::Test {
  protected:
    test::TempContent content;
};

TEST_F(ReflectionTest, SceneFieldsOfEveryKindAreSetByName) {
    content.Write("templates/Shot.json", R"({"name": "Shot"})");
    // Mixes the accepted forms: v2 is an array, while v3 is an object without y, which stays 0.
    // Holder is an RfDerived, so the fields of RfAll are set through its base description.
    content.Write("scenes/all.json", R"({"objects": [
        {"name": "Target"},
        {"name": "Holder", "components": [{"type": "RfDerived",
            // comments are allowed in content
            "flag": true, "count": 4, "speed": 2.5, "precise": 0.125, "text": "hi",
            "v2": [1, 2], "v3": {"x": 1, "z": 3}, "rot": [0, 90, 0], "color": "#ff800080",
            "rect": [1, 2, 3, 4], "mode": 2, "numbers": [1, 2, 3], "target": "/Target",
            "prefab": "templates/Shot.json", "extra": 9,
            "onClick": {"target": "/Target", "component": "RfAll", "method": "SetCount",
                        "arg": 5}}]}
    ]})");
    Engine engine(content.Config());
    ASSERT_TRUE(engine.LoadSceneFile("scenes/all.json", "all")) << engine.log().Lines().back();
    auto* a = engine.Find("Holder")->GetComponent<RfDerived>();
    // Stops here on null, since the checks below read through the pointer.
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->count, 4);
    EXPECT_FLOAT_EQ(a->speed, 2.5f);
    EXPECT_DOUBLE_EQ(a->precise, 0.125);
    EXPECT_EQ(a->text, "hi");
    EXPECT_EQ(a->v2, Vector2(1, 2));
    EXPECT_TRUE(test::Near(a->v3, Vector3(1, 0, 3)));
    // Three numbers for a rotation are read as Euler angles.
    EXPECT_TRUE(test::SameRotation(a->rot, Quaternion::Euler(0, 90, 0)));
    EXPECT_NEAR(a->color.r, 1, 1e-6);
    // "#ff800080" is red, green, blue, alpha: 0x80 is 128, so green and alpha are both 128 / 255.
    EXPECT_NEAR(a->color.g, 128 / 255.0, 1e-6);
    EXPECT_NEAR(a->color.a, 128 / 255.0, 1e-6);
    EXPECT_EQ(a->rect.width, 3);
    EXPECT_EQ(a->mode, RfMode::Fast);
    EXPECT_EQ(a->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a->target.get(), engine.Find("Target"));
    ASSERT_TRUE(a->prefab);
    EXPECT_EQ(a->prefab.get()->name, "Shot");
    EXPECT_EQ(a->extra, 9);
    // The binding is only loaded, not invoked; Target has no RfAll for it to call.
    EXPECT_EQ(a->onClick.target.get(), engine.Find("Target"));
    EXPECT_EQ(std::get<int>(a->onClick.arg), 5);
}

TEST_F(ReflectionTest, DescribedFieldsReadBackAsTheyWereWritten) {
    Engine engine(content.Config());
    auto* a = engine.CreateObject("A")->AddComponent<RfAll>();
    a->count = 12;
    a->v3 = Vector3(1, 2, 3);
    // T is made as a child of A, so the reference must read back as the path "/A/T" and not as a
    // bare name.
    a->target = engine.CreateObject("T", a->gameObject());
    const TypeInfo& type = a->type();
    EXPECT_EQ(type.FindField("count")->get(*a), json(12));
    EXPECT_EQ(type.FindField("v3")->get(*a), json::parse("[1.0, 2.0, 3.0]"));
    EXPECT_EQ(type.FindField("target")->get(*a), json("/A/T"));
    EXPECT_EQ(type.FindField("nothing"), nullptr);
}

TEST_F(ReflectionTest, OperationsAreCalledByNameWithTheirArgument) {
    Engine engine(content.Config());
    GameObject* g = engine.CreateObject("A");
    auto* a = g->AddComponent<RfAll>();
    GameObject* t = engine.CreateObject("T");
    EXPECT_TRUE(a->CallMethod("Clear"));
    EXPECT_TRUE(a->CallMethod("SetCount", 3));
    EXPECT_TRUE(a->CallMethod("SetSpeed", 2));  // an integer argument widens
    EXPECT_TRUE(a->CallMethod("SetFlag", true));
    EXPECT_TRUE(a->CallMethod("SetText", std::string("go")));
    EXPECT_TRUE(a->CallMethod("Aim", Ref<GameObject>(t)));
    // With no argument the object parameter becomes null, noted as "Aim none".
    EXPECT_TRUE(a->CallMethod("Aim"));
    EXPECT_EQ(a->calls,
              (std::vector<std::string>{"Clear", "SetCount 3", "SetSpeed 2.000000", "SetFlag true",
                                        "SetText go", "Aim T", "Aim none"}));
    // Takes the lines logged so far, so that the count below covers the failed call alone.
    engine.log().TakeNew();
    EXPECT_FALSE(a->CallMethod("Missing"));
    EXPECT_EQ(engine.log().TakeNew().size(), 1u);
    // Still the seven calls from above: a missing name runs nothing.
    EXPECT_EQ(a->calls.size(), 7u);
}

// A number from outside (a scenario's call) reaches an int parameter whatever its size.
TEST_F(ReflectionTest, AFloatArgumentSaturatesIntoAnIntParameter) {
    Engine engine(content.Config());
    auto* a = engine.CreateObject("A")->AddComponent<RfAll>();
    // In C++ converting a float outside int's range, or a NaN, is undefined, so the call must
    // clamp first. NaN gives 0 and fractions drop toward zero, -2.9 to -2. The last value is
    // exactly INT_MIN and must pass unchanged; INT_MAX has no exact float, the nearest being
    // 2147483648.
    for (float f : {-1e30f, 1e30f, std::nanf(""), -2.9f, 2.9f, -2147483648.0f})
        EXPECT_TRUE(a->CallMethod("SetCount", f));
    EXPECT_EQ(a->calls,
              (std::vector<std::string>{"SetCount -2147483648", "SetCount 2147483647", "SetCount 0",
                                        "SetCount -2", "SetCount 2", "SetCount -2147483648"}));
}

TEST_F(ReflectionTest, SendMessageReachesEveryComponentThatHasTheOperation) {
    Engine engine(content.Config());
    GameObject* g = engine.CreateObject("A");
    auto* a = g->AddComponent<RfAll>();
    auto* d = g->AddComponent<RfDerived>();
    // Each component gets one call through its own type, so d notes only "Derived.Clear" and the
    // hidden base version does not run as well.
    g->SendMessage("Clear");
    EXPECT_EQ(a->calls, (std::vector<std::string>{"Clear"}));
    EXPECT_EQ(d->calls, (std::vector<std::string>{"Derived.Clear"}));
    a->SendMessage("SetCount", 2);  // from a component: its whole object
    EXPECT_EQ(d->calls.back(), "SetCount 2");
    engine.log().TakeNew();
    g->SendMessage("Missing");
    // One line for the whole object, though two components lack the operation.
    EXPECT_EQ(engine.log().TakeNew().size(), 1u);
}

TEST_F(ReflectionTest, DerivedTypesSeeTheirBaseDescription) {
    Engine engine(content.Config());
    const TypeInfo* derived = Registry::Instance().Find("RfDerived");
    const TypeInfo* base = Registry::Instance().Find("RfAll");
    ASSERT_NE(derived, nullptr);
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(derived->IsA(*base));
    EXPECT_FALSE(base->IsA(*derived));
    EXPECT_NE(derived->FindField("speed"), nullptr);
    EXPECT_NE(derived->FindMethod("SetText"), nullptr);
    // A type has a single TypeInfo, so types can be compared by address.
    EXPECT_EQ(&TypeOf<RfDerived>(), derived);
    GameObject* g = engine.CreateObject("A");
    g->AddComponent<RfDerived>();
    EXPECT_NE(g->GetComponent("RfAll"), nullptr);  // by a base's name
    EXPECT_NE(g->GetComponent<RfAll>(), nullptr);
}

// Lookups by type go by the described bases, so every described class must name its described
// bases, all of them, and no other: checked over every pair of types the program describes.
TEST_F(ReflectionTest, DescribedBasesAgreeWithTheClasses) {
    Engine engine(content.Config());
    const auto& all = Registry::Instance().All();
    size_t derived = 0;
    for (const TypeInfo* a : all) {
        // A type whose C++ base is not Component itself must have found the description of that
        // base.
        if (a->baseType != std::type_index(typeid(Component))) {
            EXPECT_NE(a->base, nullptr) << a->name << " names a base that is not described";
        }
        // A type that cannot be created gives no object to test, so it is checked only as b.
        if (!a->create) continue;
        const std::unique_ptr<Component> made = a->create();
        for (const TypeInfo* b : all) {
            ASSERT_NE(b->isInstance, nullptr) << b->name;
            // IsA follows the described bases while isInstance asks about the real object. A
            // forgotten t.Base makes the first false and the second true; a wrong one does the
            // reverse.
            EXPECT_EQ(a->IsA(*b), b->isInstance(*made)) << a->name << " and " << b->name;
            // Counts pairs of different types, since each type also matches itself.
            if (a != b && a->IsA(*b)) ++derived;
        }
    }
    // Keeps the test from passing when hardly any derived types are registered.
    EXPECT_GT(derived, 10u);  // the widgets, colliders and hit zones among them
}

TEST_F(ReflectionTest, ClassStaticsResetAtEachEngineStart) {
    // Other tests in the same program start engines too, so the count is compared with its value
    // here and not with zero.
    const int resets = RfStatics::resets;
    {
        Engine engine(content.Config());
        EXPECT_EQ(RfStatics::lives, 3);
        EXPECT_EQ(RfStatics::resets, resets + 1);
        // Moved away from 3, and later set to 7, so that the next engine has something to restore.
        RfStatics::lives = 0;
        RfStatics::holder = engine.CreateObject("Holder");
        // A static is looked up as type, dot, name; the bare "lives" at the end finds nothing.
        const StaticInfo* s = Registry::Instance().FindStatic("RfStatics.lives");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->get(), json(0));
        s->set(json(7), LoadContext{}, "");
        EXPECT_EQ(RfStatics::lives, 7);
    }
    EXPECT_FALSE(RfStatics::holder);  // its object died with the run
    Engine next(content.Config());
    EXPECT_EQ(RfStatics::lives, 3);
    EXPECT_FALSE(RfStatics::holder);
    EXPECT_EQ(RfStatics::resets, resets + 2);
    EXPECT_EQ(Registry::Instance().FindStatic("RfStatics.none"), nullptr);
    EXPECT_EQ(Registry::Instance().FindStatic("lives"), nullptr);
}

TEST_F(ReflectionTest, BindingsCallTheirOperationOrReportWhatIsMissing) {
    Engine engine(content.Config());
    GameObject* g = engine.CreateObject("Button");
    auto* a = g->AddComponent<RfAll>();
    // The parts are target, component, operation and argument.
    Binding b{g, "RfAll", "SetText", std::string("pressed")};
    EXPECT_TRUE(b.Invoke());
    Binding message{g, "", "Clear", {}};  // no component: every receiver on the target
    EXPECT_TRUE(message.Invoke());
    EXPECT_EQ(a->calls, (std::vector<std::string>{"SetText pressed", "Clear"}));

    engine.log().TakeNew();
    // The object has an RfAll, which is not an RfDerived: a lookup accepts derived types for a
    // base, not the other way round.
    Binding wrongType{g, "RfDerived", "Clear", {}};
    EXPECT_FALSE(wrongType.Invoke());
    Binding noTarget{nullptr, "RfAll", "Clear", {}};
    EXPECT_FALSE(noTarget.Invoke());
    Binding noMethod{g, "RfAll", "Missing", {}};
    EXPECT_FALSE(noMethod.Invoke());
    // One line for each of the three failed calls, and none of them reached the component.
    EXPECT_EQ(engine.log().TakeNew().size(), 3u);
    EXPECT_EQ(a->calls.size(), 2u);
}

}  // namespace
}  // namespace vx
