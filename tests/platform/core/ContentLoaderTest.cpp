/*
 * Feeds scene files, templates and build lists to a real engine and checks what gets built or
 * which error is logged. The two tables of bad input pair a text with the place and message
 * expected in the log; for scenes, the test also proves that a failed load leaves the running
 * scene as it was. The remaining tests load good files and follow references, template overrides
 * and object properties into the live objects, and the last one covers templates nested too deep.
 * In all of them the files are written first and the engine is built over them afterwards.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/ContentLoader.h"
#include "platform/core/Core.h"
#include "tests/platform/core/TempContent.h"
#include "tests/platform/math/MathTestHelpers.h"

namespace vx {
namespace {

// Has one field for each kind of value the tables exercise: number, integer, vector, object
// reference, component reference, template and binding. Fire exists so that a binding has a real
// operation to name.
class LdThing : public Component {
  public:
    float speed = 1;
    int hits = 0;
    Vector3 aim;
    Ref<GameObject> target;
    Ref<LdThing> peer;
    Prefab shot;
    Binding onClick;
    void Fire() {}
};

// The names given here are the keys the JSON uses. A key that is not registered, such as "sped",
// is an error, so renaming one means changing the test files and the expected messages along with
// it.
VX_REFLECT(LdThing) {
    t.Field("speed", &LdThing::speed);
    t.Field("hits", &LdThing::hits);
    t.Field("aim", &LdThing::aim);
    t.Field("target", &LdThing::target);
    t.Field("peer", &LdThing::peer);
    t.Field("shot", &LdThing::shot);
    t.Field("onClick", &LdThing::onClick);
    t.Method("Fire", &LdThing::Fire);
}

// A second component type without fields. It stands where an LdThing is wanted but missing, and it
// is what a template instance adds beside its own components.
class LdOther : public Component {};
VX_REFLECT(LdOther) {}

// One row of the table below: a scene text and the single error it must give. The label also
// becomes part of the test's name, so it must stay unique once its spaces are replaced by
// underscores.
struct BadFile {
    const char* label;
    const char* scene;  // scenes/bad.json
    const char* file;   // where the error is reported
    // JSON pointer to the faulty value, with list positions counted from 0. Empty when the error
    // concerns the file as a whole, and then no pointer appears in the log line.
    const char* pointer;
    // Only the start of the message is needed, because the test looks for the text inside the log
    // line.
    const char* message;
};

// Shared by every case: a good template, a broken one and one that includes itself.
const std::map<std::string, std::string> kTemplates = {
    {"templates/good.json", R"({"name": "Good", "components": [{"type": "LdThing"}]})"},
    {"templates/broken.json", R"({"name": "Broken", "colour": 3})"},
    {"templates/loop.json",
     R"({"name": "Loop", "children": [{"template": "templates/loop.json"}]})"},
    {"templates/badfield.json",
     R"({"name": "T", "children": [{"name": "C", "components": [{"type": "LdThing", "speed": []}]}]})"},
};

// Each scene holds one fault, since the test accepts exactly one log line. The pointer leads to
// the value at fault, or to where a missing key should have been, as in /objects/1/name. The layer
// 4294967296 is 2^32, which would become the valid layer 0 if it were cut to 32 bits before the
// range check. For a bad template the pointer stays in the scene, at the "template" key, and the
// template's own file and pointer follow inside the message.
const BadFile kBadFiles[] = {
    {"not JSON", R"({"objects": [)", "scenes/bad.json", "", "not valid JSON"},
    {"not an object", R"([1, 2])", "scenes/bad.json", "", "expected an object with \"objects\""},
    {"no objects", R"({"things": []})", "scenes/bad.json", "",
     "expected an object with \"objects\""},
    {"objects not a list", R"({"objects": 3})", "scenes/bad.json", "/objects",
     "expected an array of objects, got 3"},
    {"object not an object", R"({"objects": [{"name": "A"}, 7]})", "scenes/bad.json", "/objects/1",
     "expected an object, got 7"},
    {"object without name", R"({"objects": [{"name": "A"}, {"tag": "Enemy"}]})", "scenes/bad.json",
     "/objects/1/name", "expected the object's name as a string"},
    {"unknown object key", R"({"objects": [{"name": "A", "colour": "red"}]})", "scenes/bad.json",
     "/objects/0/colour", "unknown key 'colour'"},
    {"layer too high", R"({"objects": [{"name": "A", "layer": 32}]})", "scenes/bad.json",
     "/objects/0/layer", "expected a layer number from 0 to 31, got 32"},
    {"layer that wraps", R"({"objects": [{"name": "A", "layer": 4294967296}]})", "scenes/bad.json",
     "/objects/0/layer", "expected a layer number from 0 to 31"},
    {"layer negative", R"({"objects": [{"name": "A", "layer": -1}]})", "scenes/bad.json",
     "/objects/0/layer", "expected a layer number from 0 to 31, got -1"},
    {"active not a boolean", R"({"objects": [{"name": "A", "active": 1}]})", "scenes/bad.json",
     "/objects/0/active", "expected a boolean, got 1"},
    {"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     "scenes/bad.json", "/objects/0/components/0/type", "unknown component type 'Nope'"},
    {"component without type", R"({"objects": [{"name": "A", "components": [{"speed": 1}]}]})",
     "scenes/bad.json", "/objects/0/components/0/type", "expected the component's type"},
    {"unknown field",
     R"({"objects": [{"name": "A", "components": [{"type": "LdThing", "sped": 2}]}]})",
     "scenes/bad.json", "/objects/0/components/0/sped", "LdThing has no field 'sped'"},
    {"wrong field type",
     R"({"objects": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"},
                     {"name": "E", "components": [{"type": "LdOther"},
                                                  {"type": "LdThing", "speed": "fast"}]}]})",
     "scenes/bad.json", "/objects/4/components/1/speed", "expected a number, got \"fast\""},
    {"fraction for an integer",
     R"({"objects": [{"name": "A", "components": [{"type": "LdThing", "hits": 2.5}]}]})",
     "scenes/bad.json", "/objects/0/components/0/hits", "expected an integer, got 2.5"},
    {"short vector", R"({"objects": [{"name": "A", "position": [1, 2]}]})", "scenes/bad.json",
     "/objects/0/position", "expected a vector [x, y, z]"},
    {"vector with a word",
     R"({"objects": [{"name": "A", "components": [{"type": "LdThing", "aim": [1, "up", 3]}]}]})",
     "scenes/bad.json", "/objects/0/components/0/aim/1", "expected a number, got \"up\""},
    {"error deep in children",
     R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "C",
         "components": [{"type": "LdThing", "speed": null}]}]}]})",
     "scenes/bad.json", "/objects/0/children/1/components/0/speed", "expected a number, got null"},
    {"reference to a missing path",
     R"({"objects": [{"name": "A", "components": [{"type": "LdThing", "target": "/A/Nowhere"}]}]})",
     "scenes/bad.json", "/objects/0/components/0/target", "no object at path /A/Nowhere"},
    {"reference without a leading slash",
     R"({"objects": [{"name": "A", "components": [{"type": "LdThing", "target": "A"}]}]})",
     "scenes/bad.json", "/objects/0/components/0/target",
     "expected an object path starting with '/', got \"A\""},
    {"reference to an object without the component",
     R"({"objects": [{"name": "A", "components": [{"type": "LdThing", "peer": "/B"}]},
                     {"name": "B"}]})",
     "scenes/bad.json", "/objects/0/components/0/peer", "object /B has no component"},
    {"reference naming the wrong component",
     R"({"objects": [{"name": "A", "components": [{"type": "LdThing", "peer": "/B:LdThing"}]},
                     {"name": "B", "components": [{"type": "LdOther"}]}]})",
     "scenes/bad.json", "/objects/0/components/0/peer", "object /B has no LdThing"},
    {"bad template file", R"({"objects": [{"template": "templates/broken.json"}]})",
     "scenes/bad.json", "/objects/0/template",
     "template 'templates/broken.json' is bad: templates/broken.json: /colour: unknown key"},
    {"bad field inside a template", R"({"objects": [{"template": "templates/badfield.json"}]})",
     "scenes/bad.json", "/objects/0/template",
     "template 'templates/badfield.json' is bad: templates/badfield.json: "
     "/children/0/components/0/speed: expected a number, got an array"},
    {"missing template file", R"({"objects": [{"template": "templates/none.json"}]})",
     "scenes/bad.json", "/objects/0/template",
     "template 'templates/none.json' is bad: templates/none.json: cannot read the file"},
    {"template that includes itself", R"({"objects": [{"template": "templates/loop.json"}]})",
     "scenes/bad.json", "/objects/0/template",
     "template 'templates/loop.json' is bad: templates/loop.json: /children/0/template: template "
     "'templates/loop.json' is bad: templates/loop.json: the template includes itself"},
    {"template field to a bad file",
     R"({"objects": [{"name": "A", "components": [{"type": "LdThing", "shot": "templates/broken.json"}]}]})",
     "scenes/bad.json", "/objects/0/components/0/shot", "template 'templates/broken.json' is bad"},
    {"patch of a template with an unknown field",
     R"({"objects": [{"template": "templates/good.json", "components": [{"type": "LdThing", "sped": 1}]}]})",
     "scenes/bad.json", "/objects/0/components/0/sped", "LdThing has no field 'sped'"},
    {"binding to an unknown operation",
     R"({"objects": [{"name": "A", "components": [{"type": "LdThing",
         "onClick": {"target": "/A", "component": "LdThing", "method": "Fly"}}]}]})",
     "scenes/bad.json", "/objects/0/components/0/onClick/method", "LdThing has no operation 'Fly'"},
    {"binding to an unknown component",
     R"({"objects": [{"name": "A", "components": [{"type": "LdThing",
         "onClick": {"target": "/A", "component": "Nope", "method": "Fire"}}]}]})",
     "scenes/bad.json", "/objects/0/components/0/onClick/component",
     "unknown component type 'Nope'"},
    {"binding with an unknown key",
     R"({"objects": [{"name": "A", "components": [{"type": "LdThing",
         "onClick": {"target": "/A", "method": "Fire", "args": 1}}]}]})",
     "scenes/bad.json", "/objects/0/components/0/onClick/args", "unknown key 'args'"},
    {"binding to a missing target",
     R"({"objects": [{"name": "A", "components": [{"type": "LdThing",
         "onClick": {"target": "/Gone", "method": "Fire"}}]}]})",
     "scenes/bad.json", "/objects/0/components/0/onClick/target", "no object at path /Gone"},
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter. Without
// it a failing case would show the struct's raw bytes instead of its label. It has to stay in the
// same namespace as BadFile.
void PrintTo(const BadFile& b, std::ostream* os) {
    *os << b.label;
}

class BadContentTest : public ::testing::TestWithParam<BadFile> {};

// Loads a good scene, tries the bad one over it, and compares the engine before and after. A
// loader that dropped the old scene before the new one was known to be good would fail here.
TEST_P(BadContentTest, IsReportedWhereItIsAndLeavesThePreviousSceneIntact) {
    const BadFile& c = GetParam();
    test::TempContent content;
    // All the templates are written for each case, the bad ones included. A template that no scene
    // in the case uses must not add a log line.
    for (const auto& [file, text] : kTemplates) content.Write(file, text);
    // The good scene uses the good template, so its cached copy is already counted.
    content.Write("scenes/good.json", R"({"objects": [{"name": "Keeper",
        "components": [{"type": "LdThing", "speed": 4}], "children": [{"name": "Kid"}]},
        {"template": "templates/good.json"}]})");
    content.Write("scenes/bad.json", c.scene);
    Engine engine(content.Config());
    ASSERT_TRUE(engine.LoadSceneFile("scenes/good.json", "good"));
    // One frame runs first, so the counts below describe a scene that is already running.
    engine.Step();
    const size_t live = engine.LiveObjects().size();
    // Taken beside the live count and compared separately, so objects the failed load created
    // without making them live would still be noticed.
    const size_t all = engine.objectCount();
    // Empties the log of what came before, so the next TakeNew returns only the lines of the
    // failed load.
    engine.log().TakeNew();

    EXPECT_FALSE(engine.LoadSceneFile("scenes/bad.json", "bad"));

    const auto lines = engine.log().TakeNew();
    ASSERT_EQ(lines.size(), 1u);
    // Builds the text as file, pointer, message, for example "scenes/bad.json: /objects/1:
    // expected an object, got 7". With an empty pointer the middle part goes, colon included:
    // "scenes/bad.json: not valid JSON".
    const std::string where = std::string(c.file) + ": " +
                              (*c.pointer ? std::string(c.pointer) + ": " : std::string()) +
                              c.message;
    EXPECT_NE(lines[0].find(where), std::string::npos)
        << "wanted: " << where << "\n   got: " << lines[0];
    EXPECT_EQ(engine.activeSceneName(), "good");
    EXPECT_EQ(engine.LiveObjects().size(), live);
    EXPECT_EQ(engine.objectCount(), all);  // nothing half-built is left behind
    ASSERT_NE(engine.Find("/Keeper/Kid"), nullptr);
    // The 4 comes from the good scene's file, not from the default of 1, so this shows that the
    // component kept its loaded state.
    EXPECT_EQ(engine.Find("Keeper")->GetComponent<LdThing>()->speed, 4);
    // Two more frames catch leftovers that would only come alive or be removed once the engine
    // runs on.
    engine.Step(2);
    EXPECT_EQ(engine.LiveObjects().size(), live);
}

// GoogleTest allows only letters, digits and underscores in a parameter's name, so all other
// characters of the label become underscores: "not JSON" gives "not_JSON". The cast to unsigned
// char is needed because isalnum is undefined for negative values.
INSTANTIATE_TEST_SUITE_P(Loader, BadContentTest, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                             std::string n;
                             for (const char* p = info.param.label; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

// The same idea as BadFile for build.json. No file is given, because the error is always expected
// in build.json itself.
struct BadBuildList {
    const char* label;
    const char* text;
    const char* pointer;
    const char* message;
};

// In several rows an entry named "A" is fine on its own and the fault lies in a later one, so the
// test can show that the good entry is not kept either. In the last row the clash is between a
// scene's name and another scene's alias: they share one set of names, and the alias that comes
// second is reported.
const BadBuildList kBadBuildLists[] = {
    {"not JSON", "{\"scenes\": [", "", "not valid JSON"},
    {"no scenes", R"({"levels": []})", "", "expected an object with \"scenes\""},
    {"scenes not a list", R"({"scenes": {}})", "/scenes", "expected an array, got an object"},
    {"entry without name", R"({"scenes": [{"name": "A", "file": "a.json"}, {"file": "b.json"}]})",
     "/scenes/1/name", "expected the scene's name as a string"},
    {"entry without file", R"({"scenes": [{"name": "A"}]})", "/scenes/0/file",
     "expected the scene's file as a string"},
    {"alias not a string", R"({"scenes": [{"name": "A", "file": "a.json", "aliases": [1]}]})",
     "/scenes/0/aliases/0", "expected a string, got 1"},
    {"duplicate name",
     R"({"scenes": [{"name": "A", "file": "a.json"}, {"name": "B", "file": "b.json", "aliases": ["A"]}]})",
     "/scenes/1/aliases", "duplicate scene name 'A'"},
};

TEST(BadBuildListTest, IsReportedAndLeavesNoScenes) {
    for (const BadBuildList& c : kBadBuildLists) {
        SCOPED_TRACE(c.label);
        test::TempContent content;
        content.Write("build.json", c.text);
        // The scene file that the entries for "A" point to does exist, so the failed load below is
        // due to the rejected list and not to a missing file.
        content.Write("a.json", R"({"objects": []})");
        Engine engine(content.Config());
        const std::string where = std::string("build.json: ") +
                                  (*c.pointer ? std::string(c.pointer) + ": " : std::string()) +
                                  c.message;
        // The engine is not asked for a scene before this, so the build list has to be read and
        // reported while the engine is constructed.
        EXPECT_TRUE(engine.log().Contains(where)) << where;
        EXPECT_TRUE(engine.buildList().empty());
        EXPECT_FALSE(engine.LoadSceneNow("A"));
        // An engine left without scenes must still be able to run a frame.
        engine.Step();
    }
}

// Gives each test its own empty folder. The tests create their Engine as a local, so it is gone
// before the folder is.
class ContentLoaderTest : public ::testing::Test {
  protected:
    test::TempContent content;
};

// Among equal names the first object, depth first, that has the whole path wins: a first "A"
// without "B/C" below it does not hide a later one that has it.
TEST_F(ContentLoaderTest, AReferenceByPathFindsTheFirstObjectThatHasTheWholePath) {
    // The tags tell the two roots named "A" apart, since a path cannot. "/A/B/C" has to pass over
    // A1, whose two "B" children lack a "C", and end in A2. "/A/B" stops at A1's first "B". In
    // "//E" the part between the slashes is the empty name of root E0.
    content.Write("scenes/s.json", R"({"objects": [
        {"name": "A", "tag": "A1",
         "children": [{"name": "B", "children": [{"name": "X"}]}, {"name": "B"}]},
        {"name": "A", "tag": "A2", "children": [{"name": "B", "children": [{"name": "C"}]}]},
        {"name": "", "tag": "E0", "children": [{"name": "E"}]},
        {"name": "Refs", "tag": "R", "children": [
            {"name": "r1", "components": [{"type": "LdThing", "target": "/A/B/C"}]},
            {"name": "r2", "components": [{"type": "LdThing", "target": "/A/B"}]},
            {"name": "r3", "components": [{"type": "LdThing", "target": "/A/B/X"}]},
            {"name": "r4", "components": [{"type": "LdThing", "target": "//E"}]}]}
    ]})");
    Engine engine(content.Config());
    ASSERT_TRUE(engine.LoadSceneFile("scenes/s.json", "s")) << engine.log().Lines().back();
    const std::vector<GameObject*> roots = {engine.FindWithTag("A1"), engine.FindWithTag("A2"),
                                            engine.FindWithTag("E0"), engine.FindWithTag("R")};
    // Checked before use because the lines below follow these pointers. A null root would
    // otherwise crash the test instead of failing it.
    for (GameObject* r : roots) ASSERT_NE(r, nullptr);
    // Reached by child position, not by name, so the expected object does not depend on the kind
    // of path lookup being tested.
    GameObject* firstB = roots[0]->transform()->GetChild(0)->gameObject();
    GameObject* c = roots[1]->transform()->Find("B/C")->gameObject();
    GameObject* e = roots[2]->transform()->GetChild(0)->gameObject();
    const struct {
        const char* holder;
        GameObject* expected;
    } cases[] = {{"r1", c},
                 {"r2", firstB},
                 {"r3", firstB->transform()->GetChild(0)->gameObject()},
                 {"r4", e}};
    for (const auto& k : cases) {
        GameObject* holder = roots[3]->transform()->Find(k.holder)->gameObject();
        EXPECT_EQ(holder->GetComponent<LdThing>()->target.get(), k.expected) << k.holder;
    }
}

TEST_F(ContentLoaderTest, TemplateInstancesTakeOverridesAndKeepTheirInnerReferences) {
    // Inside the template, paths start at the template's own root, "/Gun". They have to keep
    // pointing within each instance, even one that is renamed and placed under another object.
    content.Write("templates/Gun.json", R"({"name": "Gun", "tag": "Weapon",
        "components": [{"type": "LdThing", "speed": 2, "target": "/Gun/Muzzle",
                        "peer": "/Gun/Muzzle:LdThing"}],
        "children": [{"name": "Muzzle", "position": [0, 0, 1],
                      "components": [{"type": "LdThing", "speed": 9}]}]})");
    // One instance is renamed, moved and patched, the other is left plain, so a patch that leaked
    // into the shared template would show. Aimer's paths are scene paths: they use the new name
    // LeftGun and mean the plain instance by "/Gun".
    content.Write("scenes/s.json", R"({"objects": [
        {"name": "Player", "children": [
            {"template": "templates/Gun.json", "name": "LeftGun", "position": [-1, 0, 0],
             "components": [{"type": "LdThing", "speed": 5}, {"type": "LdOther"}]}]},
        {"template": "templates/Gun.json"},
        {"name": "Aimer", "components": [{"type": "LdThing",
                                           "target": "/Player/LeftGun/Muzzle",
                                           "peer": "/Gun:LdThing"}]}
    ]})");
    Engine engine(content.Config());
    ASSERT_TRUE(engine.LoadSceneFile("scenes/s.json", "s")) << engine.log().Lines().back();
    GameObject* left = engine.Find("/Player/LeftGun");
    ASSERT_NE(left, nullptr);
    // The instance does not set a tag, so this one must come from the template.
    EXPECT_EQ(left->tag, "Weapon");
    EXPECT_TRUE(test::Near(left->transform()->localPosition(), Vector3(-1, 0, 0)));
    auto* gun = left->GetComponent<LdThing>();
    EXPECT_EQ(gun->speed, 5);  // patched
    // The LdThing entry on the instance changed the template's component, 2 to 5, and did not add
    // a second one. LdOther was not in the template, so its entry adds a component.
    EXPECT_EQ(left->GetComponents<LdThing>().size(), 1u);
    EXPECT_NE(left->GetComponent<LdOther>(), nullptr);  // added
    GameObject* muzzle = engine.Find("/Player/LeftGun/Muzzle");
    // The template wrote "/Gun/Muzzle", yet this instance is now /Player/LeftGun. The reference
    // must reach its own Muzzle, not the one under the plain /Gun.
    EXPECT_EQ(gun->target.get(), muzzle);
    EXPECT_EQ(gun->peer.get(), muzzle->GetComponent<LdThing>());
    GameObject* plain = engine.Find("/Gun");
    ASSERT_NE(plain, nullptr);
    // Still the template's 2, untouched by the other instance's 5.
    EXPECT_EQ(plain->GetComponent<LdThing>()->speed, 2);
    EXPECT_EQ(plain->GetComponent<LdThing>()->target.get(), engine.Find("/Gun/Muzzle"));
    auto* aimer = engine.Find("Aimer")->GetComponent<LdThing>();
    EXPECT_EQ(aimer->target.get(), muzzle);
    EXPECT_EQ(aimer->peer.get(), plain->GetComponent<LdThing>());
}

TEST_F(ContentLoaderTest, ObjectPropertiesAndComponentFlagsLoad) {
    // The two LdThing entries of a plain object stay two components in file order. This differs
    // from a template instance, where an entry of a type already present patches the existing one.
    content.Write("scenes/s.json", R"({"objects": [
        {"name": "A", "tag": "Enemy", "layer": 8, "active": false,
         "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "components": [{"type": "LdThing", "enabled": false}, {"type": "LdThing", "hits": 2}]}
    ]})");
    Engine engine(content.Config());
    ASSERT_TRUE(engine.LoadSceneFile("scenes/s.json", "s"));
    // The object is inactive and must still be listed as live. It is then taken from that list
    // rather than looked up by name.
    ASSERT_EQ(engine.LiveObjects().size(), 1u);
    GameObject* a = engine.LiveObjects()[0];
    EXPECT_EQ(a->tag, "Enemy");
    EXPECT_EQ(a->layer, 8);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(test::Near(a->transform()->localPosition(), Vector3(1, 2, 3)));
    EXPECT_TRUE(test::SameRotation(a->transform()->localRotation(), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(test::Near(a->transform()->localScale(), Vector3(2, 2, 2)));
    auto things = a->GetComponents<LdThing>();
    ASSERT_EQ(things.size(), 2u);
    EXPECT_FALSE(things[0]->enabled());
    EXPECT_TRUE(things[1]->enabled());
    EXPECT_EQ(things[1]->hits, 2);
}

// A chain of templates each 100 objects deep: fine alone, too deep once placed inside each other.
TEST_F(ContentLoaderTest, TemplatesPlacedTooDeepInsideEachOtherAreRefusedAndLeaveNothing) {
    // Wraps the leaf in 99 objects, each the only child of the one before, so a plain leaf gives a
    // chain 100 deep. The second loop closes as many brackets as the first one opened.
    auto chain = [](const std::string& leaf) {
        std::string text;
        for (int i = 0; i < 99; ++i) text += R"({"name": "n", "children": [)";
        text += leaf;
        for (int i = 0; i < 99; ++i) text += "]}";
        return text;
    };
    content.Write("templates/c.json", chain(R"({"name": "end"})"));
    // The leaf is replaced by the root of c, so b expands to 99 + 100 = 199 levels and a to 99 +
    // 199 = 298. The limit is 256, so b fits and a does not, though neither file by itself goes
    // beyond 100.
    content.Write("templates/b.json", chain(R"({"template": "templates/c.json"})"));
    content.Write("templates/a.json", chain(R"({"template": "templates/b.json"})"));
    content.Write("scenes/two.json", R"({"objects": [{"template": "templates/b.json"}]})");
    content.Write("scenes/three.json", R"({"objects": [{"template": "templates/a.json"}]})");
    Engine engine(content.Config());
    // Loading the 199 levels first proves that nesting templates is allowed in itself, and it
    // provides the scene that must survive the failure below.
    ASSERT_TRUE(engine.LoadSceneFile("scenes/two.json", "two")) << engine.log().Lines().back();
    const size_t all = engine.objectCount();
    engine.log().TakeNew();

    EXPECT_FALSE(engine.LoadSceneFile("scenes/three.json", "three"));
    const auto lines = engine.log().TakeNew();
    ASSERT_EQ(lines.size(), 1u);
    // The limit is first exceeded when template a is expanded, so the error names a, at the
    // scene's "template" key, although the deepest objects come from c.
    EXPECT_NE(lines[0].find("scenes/three.json: /objects/0/template: template 'templates/a.json' "
                            "is bad: templates/a.json: "),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("objects nest more than 256 deep with the templates they use expanded"),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(engine.activeSceneName(), "two");
    // Equal to the count taken before the load, so no part of the 298-level chain may remain
    // behind.
    EXPECT_EQ(engine.objectCount(), all);
}

}  // namespace
}  // namespace vx
