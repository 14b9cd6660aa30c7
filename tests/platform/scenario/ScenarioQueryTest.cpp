/*
 * Checks what scenario queries return: animator and audio state, render settings, object counts,
 * places and fields, and how expect, until and remember compare such values. Most tests run a list
 * of steps through RunSteps and compare the printed values in order. The steps share one game, so
 * a query may see, or use up, what earlier steps caused. Queries that can't be answered are
 * checked by exit code and error text.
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
using test::Lines;
using test::Printed;
using test::RunSteps;
using ::testing::HasSubstr;

// Stage.json: the actor's graph has count (int, 2), pace (float, 0.5), armed (bool, true) and the
// triggers go (Idle to Run, a 0.25 s cross-fade) and spare (drives nothing); the speaker holds
// the 0.5 s clip "beep".

TEST(ScenarioAnimatorQueryTest, ReadsParametersOfEveryTypeAndTriggersUntilUsed) {
    // Both triggers read false until signalled. After one frame "go" is false again, because the
    // transition from Idle to Run used it, while "spare" stays true, as no transition takes it.
    auto r = RunSteps(R"([
        {"load": "Stage"},
        {"print": {"animator": "/Actor", "parameter": "count"}},
        {"print": {"animator": "/Actor", "parameter": "pace"}},
        {"print": {"animator": "/Actor", "parameter": "armed"}},
        {"print": {"animator": "/Actor", "parameter": "spare"}},
        {"call": {"object": "/Director", "method": "Signal", "arg": "spare"}},
        {"call": {"object": "/Director", "method": "Signal", "arg": "go"}},
        {"print": {"animator": "/Actor", "parameter": "go"}},
        {"advance": {"frames": 1}},
        {"print": {"animator": "/Actor", "parameter": "go"}},
        {"print": {"animator": "/Actor", "parameter": "spare"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    EXPECT_EQ(Printed(r), (std::vector<json>{2, 0.5, true, false, true, false, true}));
}

TEST(ScenarioAnimatorQueryTest, TheStateShowsItsNameTimeAndCrossFade) {
    // The first 30 frames are half a second and bring Idle to 0.5. During the cross-fade the state
    // already carries the name of its target, so one frame after "go" it reads "Run" with
    // inTransition true.
    auto r = RunSteps(R"([
        {"load": "Stage"},
        {"advance": {"frames": 30}},
        {"print": {"animator": "/Actor", "state": true}},
        {"call": {"object": "/Director", "method": "Signal", "arg": "go"}},
        {"advance": {"frames": 1}},
        {"print": {"animator": "/Actor", "state": true, "member": "name"}},
        {"print": {"animator": "/Actor", "state": true, "member": "inTransition"}},
        {"advance": {"seconds": 0.5}},
        {"print": {"animator": "/Actor", "state": true}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    const auto values = Printed(r);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0]["name"], "Idle");
    EXPECT_NEAR(values[0]["normalizedTime"].get<double>(), 0.5, 1e-3);
    EXPECT_EQ(values[0]["inTransition"], false);
    EXPECT_EQ(values[1], "Run");
    EXPECT_EQ(values[2], true);
    EXPECT_EQ(values[3]["name"], "Run");
    EXPECT_EQ(values[3]["inTransition"], false);
    // The looser tolerance leaves room for the extra frame: Run has played for 31 frames and not
    // 30, which at this rate gives about 0.258.
    EXPECT_NEAR(values[3]["normalizedTime"].get<double>(), 0.25, 0.01);
}

// Reading the audio events empties the list, so the second print in a row gets nothing. The 0.6 s
// advance outlasts the 0.5 s clip, and the speaker is no longer playing although nobody stopped
// it.
TEST(ScenarioAudioQueryTest, PlaybackIsSeenOnceAndPlayingFollowsTheClip) {
    auto r = RunSteps(R"([
        {"load": "Stage"},
        {"print": {"playing": "/Speaker"}},
        {"call": {"object": "/Speaker", "component": "AudioSource", "method": "Play"}},
        {"print": {"playing": "/Speaker"}},
        {"print": {"audio": true}},
        {"print": {"audio": true}},
        {"advance": {"seconds": 0.6}},
        {"print": {"playing": "/Speaker"}},
        {"call": {"object": "/Speaker", "method": "Play"}},
        {"call": {"object": "/Speaker", "method": "Stop"}},
        {"print": {"audio": true, "member": [1, "kind"]}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    // The member [1, "kind"] is a path: the second event, then its kind. That event is the stop,
    // since the play before it has index 0. The empty list is written as json::array() because
    // bare braces would make a null.
    EXPECT_EQ(Printed(r), (std::vector<json>{
                              false, true,
                              json::parse(R"([{"kind":"play","clip":"beep","source":"/Speaker"}])"),
                              json::array(), false, "stop"}));
}

// Colours print as arrays of four numbers, and "member" picks a single channel by its letter.
TEST(ScenarioRenderQueryTest, ReadsTheSkyFogAndAmbientLight) {
    auto r = RunSteps(R"([
        {"load": "Stage"},
        {"print": {"renderSettings": "fog"}},
        {"print": {"renderSettings": "fogColor"}},
        {"print": {"renderSettings": "fogDensity"}},
        {"print": {"renderSettings": "sky"}},
        {"print": {"renderSettings": "ambient", "member": "b"}},
        {"load": "Main"},
        {"print": {"renderSettings": "sky"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    // The run's settings outlast a scene that brings none.
    EXPECT_EQ(Printed(r), (std::vector<json>{
                              true, {0.5, 0.25, 0.75, 1}, 0.125, "Sky_Stage", 0.375, "Sky_Stage"}));
}

// A filter and the number of objects in the Stage scene that pass it.
struct CountCase {
    const char* filter;  // the count query's object
    int count;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.filter << " counts " << c.count;
}

class ScenarioCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(ScenarioCountTest, CountsLiveObjectsByTagNameAndPlace) {
    // The filter is pasted in as JSON. The closing text ends the print object, the step and the
    // array, in that order.
    auto r = RunSteps(std::string(R"([{"load": "Stage"}, {"print": {"count": )") +
                      GetParam().filter + "}}]");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    EXPECT_EQ(Printed(r), (std::vector<json>{GetParam().count}));
}

// Inactive objects count only on request: /Crowd has 3 active objects below it and 5 with Hidden
// and Zombie3, and is never counted itself. An unknown place or tag gives 0, not an error. A name
// must match as a whole, so "Zombie" finds nothing. Filters narrow each other: in the last case
// three active names contain an e, and the tag keeps two of them.
INSTANTIATE_TEST_SUITE_P(
    Filters, ScenarioCountTest,
    ::testing::Values(CountCase{R"({"tag": "Enemy"})", 2},
                      CountCase{R"({"tag": "Enemy", "includeInactive": true})", 3},
                      CountCase{R"({"tag": "Nobody"})", 0}, CountCase{R"({"under": "/Crowd"})", 3},
                      CountCase{R"({"under": "/Crowd", "includeInactive": true})", 5},
                      CountCase{R"({"under": "/Crowd/Zombie1"})", 0},
                      CountCase{R"({"under": "/Nowhere"})", 0},
                      CountCase{R"({"name": "Zombie*"})", 2},
                      CountCase{R"({"name": "Zombie?", "includeInactive": true})", 3},
                      CountCase{R"({"name": "*er"})", 2}, CountCase{R"({"name": "Zombie"})", 0},
                      CountCase{R"({"under": "/Crowd", "name": "*e*", "tag": "Enemy"})", 2}),
    test::PrintedName());

// For "exists" a missing object is an ordinary false, whereas a position query would end the run.
// An inactive object such as Zombie3 still exists. Zombie1 shows the default space: it reads (0,
// 0, 5) from its parent's place, and (0, 0, 0) only when local space is asked for.
TEST(ScenarioObjectQueryTest, ExistsIsAValueAndPlacesAreWorldEulerDegrees) {
    auto r = RunSteps(R"([
        {"load": "Stage"},
        {"print": {"exists": "/Crowd/Hidden/Zombie3"}},
        {"print": {"exists": "/Crowd/Nope"}},
        {"print": {"position": "/Post"}},
        {"print": {"position": "/Post", "member": "x"}},
        {"print": {"rotation": "/Post", "member": "y"}},
        {"print": {"position": "/Crowd/Zombie1"}},
        {"print": {"position": "/Crowd/Zombie1", "space": "local"}},
        {"print": {"field": "/Director:ScenarioProbe.dragged", "member": "y"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    EXPECT_TRUE(
        test::SameValues(Printed(r), {true, false, {10, 0, 0}, 10, 90, {0, 0, 5}, {0, 0, 0}, 0}));
}

// Whether a value has a member is known only once the query has run, so this ends with exit code 1
// and not with the 2 of a malformed file.
TEST(ScenarioObjectQueryTest, AMemberTheValueLacksEndsTheRun) {
    auto r = RunSteps(R"([
        {"load": "Stage"},
        {"print": {"position": "/Post", "member": "w"}}
    ])");
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.lines.size(), 1u) << Dump(r);
    EXPECT_THAT(r.lines[0], HasSubstr("the value [10.0,0.0,0.0] has no member 'w'"));
}

// Runs queries that are well formed but ask the Stage scene for something it doesn't have.
class ScenarioQueryUnresolvedTest : public ::testing::TestWithParam<test::UnresolvedCase> {};

TEST_P(ScenarioQueryUnresolvedTest, EndsTheRunWithWhatDidNotResolve) {
    test::ExpectUnresolved("Stage", GetParam());
}

// The last case differs from the others: the count itself succeeds with 2, and it is the member
// lookup on a plain number that fails.
INSTANTIATE_TEST_SUITE_P(
    Queries, ScenarioQueryUnresolvedTest,
    ::testing::Values(
        test::UnresolvedCase{R"({"print": {"enabled": "/Actor:ScenarioProbe"}})",
                             "/Actor has no ScenarioProbe"},
        test::UnresolvedCase{R"({"print": {"animator": "/Speaker", "state": true}})",
                             "/Speaker has no Animator"},
        test::UnresolvedCase{R"({"print": {"animator": "/Actor", "parameter": "mood"}})",
                             "/Actor's Animator has no parameter 'mood'"},
        test::UnresolvedCase{R"({"print": {"playing": "/Actor"}})", "/Actor has no AudioSource"},
        test::UnresolvedCase{R"({"print": {"position": "/Nope"}})", "no object at /Nope"},
        test::UnresolvedCase{R"({"print": {"rotation": "/Nope"}})", "no object at /Nope"},
        test::UnresolvedCase{R"({"print": {"count": {"tag": "Enemy"}, "member": "x"}})",
                             "the value 2 has no member 'x'"}),
    [](const auto& info) {  // the query's kind, then what did not resolve
        // The JSON library keeps object keys in alphabetical order, so begin() gives the query's
        // kind only because it sorts first: "animator" before "parameter" and "state", "count"
        // before "member". A new case whose kind sorts after another of its keys would be named
        // after that other key.
        return test::CaseName(json::parse(info.param.step)["print"].begin().key() + " " +
                              info.param.error);
    });

// ---------------------------------------------------------------- tolerance and remembered values

TEST(ScenarioToleranceTest, AnExplicitToleranceReplacesTheDefaultAlsoForIntegers) {
    // A tolerance widens equality for integers and for each part of a vector, and it also decides
    // what "<" takes for equal. A tolerance of 0 demands the exact value, so 1.50005 fails.
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"expect": {"query": {"field": "/Game:ScenarioProbe.speed"}, "value": 1.55, "tolerance": 0.1}},
        {"expect": {"query": {"field": "/Game:ScenarioProbe.health"}, "value": 103, "tolerance": 3}},
        {"expect": {"query": {"field": "/Game:ScenarioProbe.dragged"}, "value": [0.4, -0.4],
                    "tolerance": 0.5}},
        {"expect": {"query": {"field": "/Game:ScenarioProbe.health"}, "op": "<", "value": 101,
                    "tolerance": 2}},
        {"expect": {"query": {"field": "/Game:ScenarioProbe.speed"}, "value": 1.50005,
                    "tolerance": 0}}
    ])");
    EXPECT_EQ(r.exitCode, 1);
    // A failed expect doesn't end the run: step 4 fails and step 5 is still checked and reported.
    // The three steps before them pass and print nothing.
    ASSERT_EQ(r.lines.size(), 2u) << Dump(r);
    // Within 2 of 101 counts as equal, so not below it.
    EXPECT_EQ(json::parse(r.lines[0])["step"], 4);
    EXPECT_EQ(json::parse(r.lines[1])["step"], 5);
}

TEST(ScenarioRememberTest, LaterStepsCompareWithARememberedValuePlusAnOffset) {
    // Three frames make u0 = 3. Five more give 8, which equals 3 + 5 and is above 3. The until
    // then waits for 3 + 20 = 23, well within its 1 s. Remembering under the name u0 again
    // replaces the 3 with 23.
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"advance": {"frames": 3}},
        {"remember": {"as": "u0", "query": {"field": "/Game:ScenarioProbe.updates"}}},
        {"remember": {"as": "label", "query": {"field": "/Game:ScenarioProbe.label"}}},
        {"advance": {"frames": 5}},
        {"expect": {"query": {"field": "/Game:ScenarioProbe.updates"}, "remembered": "u0",
                    "plus": 5}},
        {"expect": {"query": {"field": "/Game:ScenarioProbe.updates"}, "op": ">",
                    "remembered": "u0"}},
        {"until": {"query": {"field": "/Game:ScenarioProbe.updates"}, "op": ">=",
                   "remembered": "u0", "plus": 20, "timeout": 1}},
        {"print": {"field": "/Game:ScenarioProbe.updates"}},
        {"expect": {"query": {"field": "/Game:ScenarioProbe.label"}, "remembered": "label"}},
        {"remember": {"as": "u0", "query": {"field": "/Game:ScenarioProbe.updates"}}},
        {"expect": {"query": {"field": "/Game:ScenarioProbe.updates"}, "remembered": "u0",
                    "plus": -1}}
    ])");
    EXPECT_EQ(r.exitCode, 1);
    // One line is the print and the other the failed last step; expects that pass write nothing.
    ASSERT_EQ(r.lines.size(), 2u) << Dump(r);
    EXPECT_EQ(json::parse(r.lines[0])["value"], 23);
    // A failure names the remembered value and what it came to.
    EXPECT_EQ(
        r.lines[1],
        R"({"step":11,"expect":{"field":"/Game:ScenarioProbe.updates"},"op":"==","remembered":"u0","expected":22,"actual":23})");
}

// The label is text, so "plus" can't be applied to it. That comes out while the step runs, and the
// error shows both the name and the remembered value.
TEST(ScenarioRememberTest, OnlyANumberTakesAnOffsetOrAnOrdering) {
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"remember": {"as": "label", "query": {"field": "/Game:ScenarioProbe.label"}}},
        {"expect": {"query": {"field": "/Game:ScenarioProbe.health"}, "remembered": "label",
                    "plus": 1}}
    ])");
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.lines.size(), 1u) << Dump(r);
    EXPECT_THAT(r.lines[0],
                HasSubstr(R"(the value remembered as \"label\" is \"main\", not a number)"));
}

}  // namespace
}  // namespace vx
