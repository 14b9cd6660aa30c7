/*
 * Runs short scenarios whose steps change a loaded scene, and checks the result through later
 * print steps. Each test hands a JSON array of steps to RunSteps, and Printed gives the printed
 * values in step order for comparison. The steps of one scenario share one running game, so a
 * print sees the effect of the steps before it and the order within a list matters. Scenarios that
 * are meant to fail are checked by exit code, step index and error text instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/CaseName.h"
#include "tests/platform/scenario/ScenarioSteps.h"

namespace vx {
namespace {

using json = nlohmann::json;
using test::Dump;
using test::Printed;
using test::RunSteps;
using ::testing::HasSubstr;

// Stage.json: /Crowd stands at (0, 0, 5) with Zombie1, Zombie2, Walker and the inactive
// Hidden/Zombie3; /Post at (10, 0, 0) turned 90 degrees about y.

TEST(ScenarioSetTest, WritesFieldsOfEveryShapeAndReadsThemBack) {
    // The values cover an integer, a float, a string, a two-part vector and a reference. The
    // reference is written as an object path and printed as the same path. All writes come before
    // the first print, so a write that disturbed another field would show.
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"set": {"field": "/Game:ScenarioProbe.health", "value": 5}},
        {"set": {"field": "/Game:ScenarioProbe.speed", "value": 0.25}},
        {"set": {"field": "/Game:ScenarioProbe.label", "value": "set"}},
        {"set": {"field": "/Game:ScenarioProbe.dragged", "value": [3, 4]}},
        {"set": {"field": "/Game:ScenarioProbe.caption", "value": "/Canvas/Bar"}},
        {"print": {"field": "/Game:ScenarioProbe.health"}},
        {"print": {"field": "/Game:ScenarioProbe.speed"}},
        {"print": {"field": "/Game:ScenarioProbe.label"}},
        {"print": {"field": "/Game:ScenarioProbe.dragged"}},
        {"print": {"field": "/Game:ScenarioProbe.caption"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    // The JSON library compares integers and floats by value, so {3, 4} also equals a vector
    // printed as [3.0, 4.0].
    EXPECT_EQ(Printed(r), (std::vector<json>{5, 0.25, "set", {3, 4}, "/Canvas/Bar"}));
}

// The update counter shows which frames the component took part in: 2 frames enabled, 3 disabled
// and 3 enabled again give 2 and then 5. The switch is read back both through the "enabled" query
// and as a field, and the two must agree.
TEST(ScenarioSetTest, EnabledSwitchesAComponentOnAndOff) {
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"advance": {"frames": 2}},
        {"set": {"field": "/Game:ScenarioProbe.enabled", "value": false}},
        {"advance": {"frames": 3}},
        {"print": {"field": "/Game:ScenarioProbe.updates"}},
        {"print": {"enabled": "/Game:ScenarioProbe"}},
        {"print": {"field": "/Game:ScenarioProbe.enabled"}},
        {"set": {"field": "/Game:ScenarioProbe.enabled", "value": true}},
        {"advance": {"frames": 3}},
        {"print": {"field": "/Game:ScenarioProbe.updates"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    EXPECT_EQ(Printed(r), (std::vector<json>{2, false, false, 5}));
}

// The scene is already loaded when the static is written, and the game's own code then works on
// it: 12 plus the 3 from Hurt gives 15.
TEST(ScenarioSetTest, StaticsAreSetMidRunAsInSetUp) {
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"set": {"static": "ScenarioProbe.hurtTotal", "value": 12}},
        {"call": {"object": "/Game", "method": "Hurt", "arg": 3}},
        {"print": {"static": "ScenarioProbe.hurtTotal"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    EXPECT_EQ(Printed(r), (std::vector<json>{15}));
}

// One set step whose value doesn't fit its target, with a part of the error it must give.
struct WrongValueCase {
    const char* step;
    const char* error;
};

// GoogleTest finds this overload by argument type and shows the step's text when a case fails, in
// place of raw bytes.
void PrintTo(const WrongValueCase& c, std::ostream* os) {
    *os << c.step;
}

class ScenarioSetValueTest : public ::testing::TestWithParam<WrongValueCase> {};

// As for a static in set-up, the value's type is known only once its field is found.
TEST_P(ScenarioSetValueTest, AValueOfTheWrongTypeIsReportedAtItsPointer) {
    // The load is step 0, so the step under test is step 1. Both the reported index and the
    // pointer /steps/1/set/value rest on that.
    auto r = RunSteps(std::string(R"([{"load": "Main"}, )") + GetParam().step + "]");
    // The scene had to load before the type was known, yet the exit code is the one for a
    // malformed file, not the 1 of a failed check.
    EXPECT_EQ(r.exitCode, 2);
    ASSERT_EQ(r.lines.size(), 1u) << Dump(r);
    const json l = json::parse(r.lines[0]);
    EXPECT_EQ(l["step"], 1);
    EXPECT_EQ(l["pointer"], "/steps/1/set/value");
    EXPECT_THAT(l["error"].get<std::string>(), HasSubstr(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    Values, ScenarioSetValueTest,
    ::testing::Values(
        WrongValueCase{R"({"set": {"field": "/Game:ScenarioProbe.health", "value": "x"}})",
                       "expected an integer"},
        WrongValueCase{R"({"set": {"field": "/Game:ScenarioProbe.enabled", "value": 1}})",
                       "expected a boolean for ScenarioProbe.enabled"},
        WrongValueCase{R"({"set": {"field": "/Game:ScenarioProbe.caption", "value": "/Gone"}})",
                       "/Gone"},
        WrongValueCase{R"({"set": {"static": "ScenarioProbe.level", "value": [1]}})",
                       "expected an integer"}),
    [](const auto& info) {
        const json step = json::parse(info.param.step)["set"];
        // The target is what follows the last dot or colon: "/Game:ScenarioProbe.health" gives
        // "health" and "ScenarioProbe.level" gives "level". Two cases expect the same error, so
        // this part keeps their names apart, as GoogleTest requires.
        const std::string target = step.contains("field") ? step["field"] : step["static"];
        return test::CaseName(target.substr(target.find_last_of(".:") + 1) + " " +
                              info.param.error);
    });

// ---------------------------------------------------------------- setActive, move, destroy

TEST(ScenarioSetActiveTest, ShowsAndHidesObjects) {
    // The "active" query takes the parents into account. Zombie3 becomes active when Hidden is
    // switched on, and Zombie1 inactive when /Crowd is switched off, though neither was named in a
    // setActive step.
    auto r = RunSteps(R"([
        {"load": "Stage"},
        {"setActive": {"object": "/Crowd/Hidden", "value": true}},
        {"print": {"active": "/Crowd/Hidden/Zombie3"}},
        {"setActive": {"object": "/Crowd", "value": false}},
        {"print": {"active": "/Crowd/Zombie1"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    EXPECT_EQ(Printed(r), (std::vector<json>{true, false}));
}

TEST(ScenarioMoveTest, PlacesObjectsInWorldOrLocalSpace) {
    // Without "space" a position is in world space, so Zombie1 at z = 3 under a parent at z = 5
    // has local z = -2. Zombie2's local (1, 0, 0) becomes (1, 0, 5) in the world. Turning /Crowd
    // by 180 degrees, with no position given, leaves the parent in place and swings Zombie2 to
    // (-1, 0, 5), while its local rotation stays at 90.
    auto r = RunSteps(R"([
        {"load": "Stage"},
        {"move": {"object": "/Crowd/Zombie1", "position": [1, 2, 3]}},
        {"print": {"position": "/Crowd/Zombie1"}},
        {"print": {"position": "/Crowd/Zombie1", "space": "local"}},
        {"move": {"object": "/Crowd/Zombie2", "position": [1, 0, 0], "rotation": [0, 90, 0],
                  "space": "local"}},
        {"print": {"position": "/Crowd/Zombie2"}},
        {"print": {"rotation": "/Crowd/Zombie2"}},
        {"move": {"object": "/Crowd", "rotation": [0, 180, 0]}},
        {"print": {"position": "/Crowd/Zombie2"}},
        {"print": {"rotation": "/Crowd/Zombie2", "space": "local"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    EXPECT_TRUE(test::SameValues(
        Printed(r), {{1, 2, 3}, {1, 2, -2}, {1, 0, 5}, {0, 90, 0}, {-1, 0, 5}, {0, 90, 0}}));
}

// Five objects stand under /Crowd, and destroying Hidden takes Zombie3 with it, which leaves 3.
// The same queries run before and after a frame passes, because the answer must not depend on when
// the objects are really removed.
TEST(ScenarioDestroyTest, AnObjectAndItsChildrenAreGoneAtOnce) {
    auto r = RunSteps(R"([
        {"load": "Stage"},
        {"print": {"exists": "/Crowd/Hidden/Zombie3"}},
        {"destroy": "/Crowd/Hidden"},
        {"print": {"exists": "/Crowd/Hidden"}},
        {"print": {"exists": "/Crowd/Hidden/Zombie3"}},
        {"print": {"count": {"under": "/Crowd", "includeInactive": true}}},
        {"advance": {"frames": 1}},
        {"print": {"exists": "/Crowd/Hidden/Zombie3"}},
        {"print": {"count": {"under": "/Crowd", "includeInactive": true}}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    EXPECT_EQ(Printed(r), (std::vector<json>{true, false, false, 3, false, 3}));
}

// ---------------------------------------------------------------- instantiate

TEST(ScenarioInstantiateTest, CopiesATemplateByNameOrFileWhereTheStepSays) {
    // The literal needs its own delimiter, because "/Crate(Clone)" followed by a quote contains
    // the characters that would end a plain raw string.
    auto r = RunSteps(R"json([
        {"load": "Stage"},
        {"instantiate": {"template": "Crate", "parent": "/Crowd", "name": "Kept"}},
        {"print": {"position": "/Crowd/Kept"}},
        {"print": {"position": "/Crowd/Kept/Lid"}},
        {"instantiate": {"template": "Crate", "parent": "/Crowd", "name": "Near",
                         "position": [0, 0, 1], "rotation": [0, 90, 0], "space": "local"}},
        {"print": {"position": "/Crowd/Near"}},
        {"print": {"rotation": "/Crowd/Near"}},
        {"instantiate": {"template": "Crate", "parent": "/Crowd", "name": "There",
                         "position": [3, 3, 3]}},
        {"print": {"position": "/Crowd/There", "space": "local"}},
        {"instantiate": {"template": "templates/Crate.json"}},
        {"print": {"position": "/Crate(Clone)"}},
        {"print": {"count": {"tag": "Box"}}}
    ])json");
    // Kept has no position in its step, so the template's own (0, 1, 0) is taken relative to
    // /Crowd and gives (0, 1, 5). Near's local z of 1 becomes 6. There is placed in world space,
    // so its local z is 3 - 5 = -2. The last copy has neither parent nor name: it lands at the
    // root as "Crate(Clone)". Four copies give a count of 4, so their lids don't count as boxes.
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    EXPECT_TRUE(test::SameValues(
        Printed(r), {{0, 1, 5}, {0, 1.5, 5}, {0, 0, 6}, {0, 90, 0}, {3, 3, -2}, {0, 1, 0}, 4}));
}

TEST(ScenarioInstantiateTest, ACopyUnderAnInactiveParentIsThereButHidden) {
    // The first copy, at the root, shows that the template itself is active, so the hidden state
    // of the second can only come from its parent. Being inactive doesn't stop a copy or its child
    // from being found by path.
    auto r = RunSteps(R"([
        {"load": "Stage"},
        {"instantiate": {"template": "Crate", "name": "Crate"}},
        {"print": {"active": "/Crate"}},
        {"instantiate": {"template": "Crate", "parent": "/Crowd/Hidden", "name": "Stored"}},
        {"print": {"active": "/Crowd/Hidden/Stored"}},
        {"print": {"exists": "/Crowd/Hidden/Stored/Lid"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    EXPECT_EQ(Printed(r), (std::vector<json>{true, false, true}));
}

// ---------------------------------------------------------------- time scale

TEST(ScenarioTimeScaleTest, AStepSlowsScaledTimeAndTheQueryReadsIt) {
    // Ring is due 2 s of scaled time after Arm: 240 frames at half speed.
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"timeScale": 0.5},
        {"print": {"timeScale": true}},
        {"call": {"object": "/Game", "method": "Arm"}},
        {"until": {"query": {"field": "/Game:ScenarioProbe.rung"}, "value": true, "timeout": 5}},
        {"print": {"field": "/Game:ScenarioProbe.updates"}},
        {"timeScale": 0},
        {"call": {"object": "/Game", "method": "Arm"}},
        {"advance": {"seconds": 3}},
        {"set": {"field": "/Game:ScenarioProbe.rung", "value": false}},
        {"timeScale": 1},
        {"advance": {"frames": 119}},
        {"print": {"field": "/Game:ScenarioProbe.rung"}},
        {"advance": {"frames": 1}},
        {"print": {"field": "/Game:ScenarioProbe.rung"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    // At half speed the 2 s take 4 s of frames, 240 at 60 a second. At scale 0 the 3 s advance
    // still ends but brings the second Ring no nearer: it needs all 120 frames after the scale
    // returns to 1, so 119 print false and one more prints true. The flag is reset by hand, so
    // that this true can't be left over from the first Ring.
    EXPECT_EQ(Printed(r), (std::vector<json>{0.5, 240, false, true}));
}

// ---------------------------------------------------------------- what does not resolve

class ScenarioEditUnresolvedTest : public ::testing::TestWithParam<test::UnresolvedCase> {};

// Each case is a step that is well formed but names something the Stage scene doesn't have.
TEST_P(ScenarioEditUnresolvedTest, EndsTheRunWithTheStepAndWhatDidNotResolve) {
    test::ExpectUnresolved("Stage", GetParam());
}

// The error names the part that failed: the object, the component on an object that exists, the
// field on a component that exists, or the static. A template given by bare name is looked for as
// a file, so "Barrel" is reported as templates/Barrel.json.
INSTANTIATE_TEST_SUITE_P(
    Steps, ScenarioEditUnresolvedTest,
    ::testing::Values(
        test::UnresolvedCase{R"({"set": {"field": "/Nope:ScenarioProbe.health", "value": 1}})",
                             "no object at /Nope"},
        test::UnresolvedCase{R"({"set": {"field": "/Director:ScenarioProbe.mana", "value": 1}})",
                             "ScenarioProbe has no field 'mana'"},
        test::UnresolvedCase{R"({"set": {"field": "/Actor:ScenarioProbe.health", "value": 1}})",
                             "/Actor has no ScenarioProbe"},
        test::UnresolvedCase{R"({"set": {"static": "ScenarioProbe.mana", "value": 1}})",
                             "no class static ScenarioProbe.mana"},
        test::UnresolvedCase{R"({"setActive": {"object": "/Nope", "value": true}})",
                             "no object at /Nope"},
        test::UnresolvedCase{R"({"move": {"object": "/Nope", "position": [0, 0, 0]}})",
                             "no object at /Nope"},
        test::UnresolvedCase{R"({"destroy": "/Crowd/Nope"})", "no object at /Crowd/Nope"},
        test::UnresolvedCase{R"({"instantiate": {"template": "Barrel"}})", "templates/Barrel.json"},
        test::UnresolvedCase{R"({"instantiate": {"template": "Crate", "parent": "/Nope"}})",
                             "no object at /Nope"}),
    test::UnresolvedName);

}  // namespace
}  // namespace vx
