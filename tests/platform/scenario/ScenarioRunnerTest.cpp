/*
 * Feeds scenarios to the runner as JSON text and checks the exit code and the JSON lines that come
 * back. Step lists go through RunSteps, and Printed turns the print lines into values to compare
 * in step order; the malformed and file tests call RunScenarioText and RunScenarioFile themselves.
 * Exit code 0 means the run held, 1 that an expect or until failed, and 2 that the input could not
 * be used. Expected numbers rest on a fixed frame of 1/60 s and on the probe component in the test
 * scenes, so changing either shifts many of them. The parameterised suites build their test names
 * from the case data, which is why cases need distinct descriptions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scenario/ScenarioRunner.h"
#include "platform/store/PrefStore.h"
#include "tests/CaseName.h"
#include "tests/platform/scenario/ScenarioSteps.h"

namespace vx {
namespace {

using json = nlohmann::json;
using ::testing::HasSubstr;

using test::Dump;
using test::Lines;
using test::Printed;
using test::RunSteps;

// A reference, used only inside test bodies, so it does not depend on the order in which source
// files initialise their globals.
const std::string& kContent = test::kScenarioContent;

// ---------------------------------------------------------------- set-up steps

TEST(ScenarioSetUpTest, TypedPrefsAreWrittenAndReadBackByType) {
    // The null in the second step deletes x, so a later untyped read gives null while a typed int
    // read falls back to 0. The last print asks for the string n as an int and also gets 0, so a
    // type mismatch reads as the default and does not end the run.
    auto r = RunSteps(R"([
        {"prefs": {"m": {"int": 500}, "s": {"float": 2.5}, "n": {"string": "A"}, "x": {"int": 1}}},
        {"prefs": {"x": null}},
        {"print": {"pref": "m", "type": "int"}},
        {"print": {"pref": "s", "type": "float"}},
        {"print": {"pref": "n", "type": "string"}},
        {"print": {"pref": "m"}},
        {"print": {"pref": "n"}},
        {"print": {"pref": "x"}},
        {"print": {"pref": "x", "type": "int"}},
        {"print": {"pref": "n", "type": "int"}}
    ])");
    // ASSERT stops here when the run failed, so the value comparison below is not reached with a
    // short list; Dump adds the runner's lines to the failure message.
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    // An untyped print finds the stored type by itself: 500 and "A" come back the same with and
    // without "type".
    EXPECT_EQ(Printed(r), (std::vector<json>{500, 2.5, "A", 500, "A", nullptr, 0, 0}));
}

TEST(ScenarioSetUpTest, PrefsAndStaticsWrittenBeforeTheLoadAreSeenAtStart) {
    // Both writes come before the load because the probe picks them up when it starts. After one
    // frame money is 42 from the pref and health is 3 from the static, where a run that leaves the
    // static alone has 100.
    auto r = RunSteps(R"([
        {"prefs": {"probeMoney": {"int": 42}}},
        {"statics": {"ScenarioProbe.level": 3}},
        {"load": "Main"},
        {"advance": {"frames": 1}},
        {"print": {"field": "/Game:ScenarioProbe.money"}},
        {"print": {"field": "/Game:ScenarioProbe.health"}},
        {"print": {"static": "ScenarioProbe.level"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    EXPECT_EQ(Printed(r), (std::vector<json>{42, 3, 3}));
}

TEST(ScenarioSetUpTest, StaticsStartEveryRunAtTheirDefault) {
    // Two separate runs in one process: the first leaves 9 in a class static, and the second must
    // still print 0. Without a reset between runs the 9 would leak, and results would depend on
    // test order.
    auto first = RunSteps(R"([{"statics": {"ScenarioProbe.hurtTotal": 9}}])");
    ASSERT_EQ(first.exitCode, 0) << Dump(first);
    auto second = RunSteps(R"([{"print": {"static": "ScenarioProbe.hurtTotal"}}])");
    EXPECT_EQ(Printed(second), (std::vector<json>{0}));
}

TEST(ScenarioSetUpTest, LeadingSettingsApplyWhenTheEngineIsBuilt) {
    // The settings step is not the very first one, yet it is still accepted, because only a prefs
    // step stands before it. Once a load has run, the same step is rejected; the malformed cases
    // below hold that side of the rule.
    auto r = RunSteps(R"([
        {"prefs": {"a": {"int": 1}}},
        {"settings": {"probeGreeting": "hello"}},
        {"load": "Main"},
        {"advance": {"frames": 1}},
        {"print": {"field": "/Game:ScenarioProbe.greeting"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    EXPECT_EQ(Printed(r), (std::vector<json>{"hello"}));
}

// Prepared answers reach the game's downloads through the web layer, each after its frames;
// one set mid-run replaces the answer for its address.
TEST(ScenarioSetUpTest, WebStepsAnswerTheDownloadsOfTheirAddress) {
    // The answers are queued before the load, and the probe keeps its last result in "fetched".
    // Reading that field just before and just after a frame count runs out pins the exact frame on
    // which an answer arrives.
    auto r = RunSteps(R"([
        {"settings": {"webTimeoutSeconds": 1}},
        {"web": {"url": "https://clock.invalid/a", "body": "hello", "frames": 3}},
        {"web": {"url": "https://clock.invalid/busy", "status": 503, "body": "later"}},
        {"web": {"url": "https://clock.invalid/down", "error": "connection refused"}},
        {"web": {"url": "https://clock.invalid/slow", "hangs": true}},
        {"load": "Main"},
        {"advance": {"frames": 1}},
        {"call": {"object": "/Game", "method": "Fetch", "arg": "https://clock.invalid/a"}},
        {"advance": {"frames": 2}},
        {"print": {"field": "/Game:ScenarioProbe.fetched"}},
        {"advance": {"frames": 1}},
        {"print": {"field": "/Game:ScenarioProbe.fetched"}},
        {"call": {"object": "/Game", "method": "Fetch", "arg": "https://clock.invalid/busy"}},
        {"advance": {"frames": 1}},
        {"print": {"field": "/Game:ScenarioProbe.fetched"}},
        {"call": {"object": "/Game", "method": "Fetch", "arg": "https://clock.invalid/down"}},
        {"advance": {"frames": 1}},
        {"print": {"field": "/Game:ScenarioProbe.fetched"}},
        {"call": {"object": "/Game", "method": "Fetch", "arg": "https://clock.invalid/slow"}},
        {"advance": {"frames": 59}},
        {"print": {"field": "/Game:ScenarioProbe.fetched"}},
        {"advance": {"frames": 1}},
        {"print": {"field": "/Game:ScenarioProbe.fetched"}},
        {"web": {"url": "https://clock.invalid/a", "body": "again"}},
        {"call": {"object": "/Game", "method": "Fetch", "arg": "https://clock.invalid/a"}},
        {"advance": {"frames": 1}},
        {"print": {"field": "/Game:ScenarioProbe.fetched"}}
    ])");
    // The first answer has "frames": 3, so it is absent after 2 frames and there after the third.
    // Answers without "frames" arrive after one. The hanging address never answers, so the 1 s
    // timeout decides: nothing at 59 frames, a failure at the 60th.
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    // "failed: connection refused" appears twice because the slow fetch has changed nothing after
    // 59 frames, so the field still holds the previous result. The final "again" shows that the
    // later web step replaced the first answer for that address, and its delay of 3 frames with
    // it.
    EXPECT_EQ(
        Printed(r),
        (std::vector<json>{"", "hello", "failed: HTTP 503", "failed: connection refused",
                           "failed: connection refused", "failed: timed out after 1 s", "again"}));
}

TEST(ScenarioSetUpTest, ClockFollowsFramesInWholeSecondsAndCanBeResetMidRun) {
    // The first print runs with no scene loaded and no clock step, so it shows the default start
    // time. The clock moves on with frames even before a load: 59 frames stay within the second,
    // and the 60th completes it.
    auto r = RunSteps(R"([
        {"print": {"clock": true}},
        {"clock": "2024-03-07 10:00:00"},
        {"advance": {"frames": 59}},
        {"print": {"clock": true}},
        {"advance": {"frames": 1}},
        {"print": {"clock": true}},
        {"load": "Main"},
        {"advance": {"seconds": 2.5}},
        {"print": {"clock": true}},
        {"print": {"field": "/Game:ScenarioProbe.clockText"}},
        {"clock": "2024-03-08"},
        {"advance": {"frames": 1}},
        {"print": {"field": "/Game:ScenarioProbe.clockText"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    // After 10:00:01 the 2.5 s advance reaches 10:00:03.5, which is shown as 10:00:03, so the part
    // of a second is cut off and not rounded. A date without a time means midnight, and one more
    // frame is too short to move it to the next second.
    EXPECT_EQ(Printed(r), (std::vector<json>{"2024-01-01 00:00:00", "2024-03-07 10:00:00",
                                             "2024-03-07 10:00:01", "2024-03-07 10:00:03",
                                             "2024-03-07 10:00:03", "2024-03-08 00:00:00"}));
}

// ---------------------------------------------------------------- load and advance

TEST(ScenarioFlowTest, LoadsByNameAliasAndBuildIndex) {
    // A number loads by build index and a string by name or alias. Index 1 is Second, which the
    // earlier "index" print confirms, and the alias load reports the real name Main. The last
    // print needs /Other, an object of Second, to show that the scene's contents were replaced
    // along with its name.
    auto r = RunSteps(R"([
        {"load": "Second"}, {"print": {"scene": "name"}}, {"print": {"scene": "index"}},
        {"load": "main-alias"}, {"print": {"scene": "name"}},
        {"load": 1}, {"print": {"scene": "name"}}, {"print": {"active": "/Other"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    EXPECT_EQ(Printed(r), (std::vector<json>{"Second", 1, "Main", "Second", true}));
}

TEST(ScenarioFlowTest, AdvanceStepsFixedFramesBySecondsOrCount) {
    // The load itself runs no update, so 10 frames give exactly 10. Half a second adds 30 frames
    // of 1/60 s to make 40, and an advance of 0 frames is valid and leaves the count alone.
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"advance": {"frames": 10}},
        {"print": {"field": "/Game:ScenarioProbe.updates"}},
        {"advance": {"seconds": 0.5}},
        {"print": {"field": "/Game:ScenarioProbe.updates"}},
        {"advance": {"frames": 0}},
        {"print": {"field": "/Game:ScenarioProbe.updates"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    EXPECT_EQ(Printed(r), (std::vector<json>{10, 40, 40}));
}

TEST(ScenarioFlowTest, UntilStopsAtTheFirstFrameWhereTheConditionHolds) {
    // Ring is due 2 s after Arm: the 120th frame.
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"call": {"object": "/Game", "method": "Arm"}},
        {"until": {"query": {"field": "/Game:ScenarioProbe.rung"}, "value": true, "timeout": 5}},
        {"print": {"field": "/Game:ScenarioProbe.updates"}},
        {"until": {"query": {"field": "/Game:ScenarioProbe.updates"}, "op": ">=", "value": 100}},
        {"print": {"field": "/Game:ScenarioProbe.updates"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    // The second until already holds when it starts, since 120 is at least 100, and the count
    // stays at 120. So the condition is tested before the first frame is stepped; testing after a
    // frame would print 121.
    EXPECT_EQ(Printed(r), (std::vector<json>{120, 120}));
}

TEST(ScenarioFlowTest, UntilWaitsForAnObjectThatDoesNotExistYet) {
    // /Spawned does not exist when the until begins. A path that does not resolve counts as "not
    // yet" while waiting, whereas the same path in a print would end the run. The object turns up
    // after 60 frames, well inside the 3 s limit.
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"call": {"object": "/Game", "method": "SpawnLater"}},
        {"until": {"query": {"active": "/Spawned"}, "value": true, "timeout": 3}},
        {"print": {"field": "/Game:ScenarioProbe.updates"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    EXPECT_EQ(Printed(r), (std::vector<json>{60}));
}

TEST(ScenarioFlowTest, UntilTimeoutEndsTheRunWithTheValueAtTheTimeLimit) {
    // The update count can never be -1, so the wait runs to its limit. The print after it must
    // leave no line, because a timed out until ends the run, unlike a failed expect.
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"until": {"query": {"field": "/Game:ScenarioProbe.updates"}, "value": -1, "timeout": 0.5}},
        {"print": {"scene": "name"}}
    ])");
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.lines.size(), 1u) << Dump(r);
    const json l = json::parse(r.lines[0]);
    // Steps are counted from 0, so the until after the load is step 1.
    EXPECT_EQ(l["step"], 1);
    // The doubled braces make an object: nlohmann reads a list of pairs whose first items are
    // strings as key and value. With single braces this would be an array of two strings.
    EXPECT_EQ(l["until"], json({{"field", "/Game:ScenarioProbe.updates"}}));
    EXPECT_EQ(l["expected"], -1);
    EXPECT_EQ(l["actual"], 30);  // half a second of 1/60 s frames
    EXPECT_THAT(l["error"].get<std::string>(), HasSubstr("not reached within 0.5 s"));
}

TEST(ScenarioFlowTest, UntilTimeoutOnAPathThatNeverResolvesNamesThePath) {
    // No scene is loaded, so the path cannot resolve at any frame. There is no last value to
    // report, and the message gives the reason the path failed instead. The exit code is still 1,
    // as for other timeouts.
    auto r = RunSteps(R"([
        {"until": {"query": {"active": "/Nowhere"}, "value": true, "timeout": 0.1}}
    ])");
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_THAT(r.lines[0], HasSubstr("no object at /Nowhere"));
}

TEST(ScenarioFlowTest, UntilIsMeasuredInUnscaledTimeSoAPausedGameStillTimesOut) {
    // Pause sets the time scale to 0, so the ring that Arm schedules is never due. If the timeout
    // were counted in scaled time it would stand still too, and this test would hang instead of
    // failing the until after 3 s.
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"call": {"object": "/Game", "method": "Pause"}},
        {"print": {"timeScale": true}},
        {"call": {"object": "/Game", "method": "Arm"}},
        {"until": {"query": {"field": "/Game:ScenarioProbe.rung"}, "value": true, "timeout": 3}}
    ])");
    EXPECT_EQ(r.exitCode, 1);
    // One line comes from the timeScale print and one from the until that gave up.
    ASSERT_EQ(r.lines.size(), 2u) << Dump(r);
    EXPECT_EQ(json::parse(r.lines[0])["value"], 0.0);
    EXPECT_THAT(r.lines[1], HasSubstr("not reached"));
}

// ---------------------------------------------------------------- calls

TEST(ScenarioCallTest, CallsOperationsWithEachKindOfArgument) {
    // The first call names its component and the second leaves it out, so the runner has to find
    // the one on /Game that has the operation. The other arguments are a string and an object
    // given by path; Press has none.
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"call": {"object": "/Game", "component": "ScenarioProbe", "method": "Hurt", "arg": 30}},
        {"call": {"object": "/Game", "method": "Hurt", "arg": 5}},
        {"call": {"object": "/Game", "method": "SetLabel", "arg": "renamed"}},
        {"call": {"object": "/Game", "method": "Hide", "arg": {"object": "/Game/Child"}}},
        {"call": {"object": "/Hidden", "method": "Press"}},
        {"print": {"field": "/Game:ScenarioProbe.health"}},
        {"print": {"static": "ScenarioProbe.hurtTotal"}},
        {"print": {"field": "/Game:ScenarioProbe.label"}},
        {"print": {"active": "/Game/Child"}},
        {"print": {"active": "/Hidden"}},
        {"print": {"field": "/Hidden:ScenarioProbe.presses"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    // Health goes from 100 to 65 through 30 and 5, and the static total counts the same 35.
    // /Hidden is inactive, as the second false shows, yet its press count is 1: calls reach
    // components on inactive objects.
    EXPECT_EQ(Printed(r), (std::vector<json>{65, 35, "renamed", false, false, 1}));
}

// ---------------------------------------------------------------- input

// Main.json's canvas is 1280 x 800 screen pixels: PlayButton is centred at (240, 400),
// FireButton at (1040, 100), the aim zone spans x 800..1200, y 100..700.

TEST(ScenarioInputTest, ATouchAtAPointTapsTheWidgetThereInTwoFrames) {
    // A touch is a whole tap, one frame down and one up, which is why updates reads 2 after it
    // without any advance step. The second tap lands in the aim zone with another finger id.
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"touch": {"at": [240, 400]}},
        {"print": {"field": "/Game:ScenarioProbe.presses"}},
        {"print": {"field": "/Game:ScenarioProbe.touchesBegan"}},
        {"print": {"field": "/Game:ScenarioProbe.updates"}},
        {"touch": {"zone": "/Canvas/AimZone", "id": 1}},
        {"print": {"field": "/Game:ScenarioProbe.presses"}},
        {"print": {"field": "/Game:ScenarioProbe.touchesBegan"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    // The zone tap raises touchesBegan to 2 but leaves presses at 1, because the zone lies away
    // from PlayButton.
    EXPECT_EQ(Printed(r), (std::vector<json>{1, 1, 2, 1, 2}));
}

TEST(ScenarioInputTest, DragsMoveTheFingerOverTheGivenFrames) {
    // The first drag gives a zone and an offset, the second two screen points. The probe adds up
    // the movement it sees, so the second result contains the first.
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"drag": {"zone": "/Canvas/AimZone", "by": [100, 50], "frames": 5}},
        {"print": {"field": "/Game:ScenarioProbe.dragged"}},
        {"print": {"field": "/Game:ScenarioProbe.updates"}},
        {"drag": {"from": [900, 200], "to": [850, 300]}},
        {"print": {"field": "/Game:ScenarioProbe.dragged"}},
        {"print": {"field": "/Game:ScenarioProbe.updates"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    // A drag costs its move frames plus two: 5 + 2 = 7. The second gives no frame count and takes
    // 12, which makes the default 10 move frames. Its offset is (850 - 900, 300 - 200) = (-50,
    // 100), and added to (100, 50) that gives (50, 150). Changing the default in the runner
    // changes the 19 here.
    EXPECT_EQ(Printed(r), (std::vector<json>{{100, 50}, 7, {50, 150}, 19}));
}

TEST(ScenarioInputTest, HeldTouchesFireDownAndUpBindingsOnTheFramesAfterThem) {
    // touchDown, touchMove and touchUp only queue input and run no frame themselves, unlike touch
    // and drag. Health is therefore still 100 straight after the touchDown and drops to 90 in the
    // next frame; the label changes one frame after the touchUp in the same way.
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"touchDown": {"at": [1040, 100]}},
        {"print": {"field": "/Game:ScenarioProbe.health"}},
        {"advance": {"frames": 1}},
        {"print": {"field": "/Game:ScenarioProbe.health"}},
        {"touchMove": {"at": [1045, 105]}},
        {"advance": {"frames": 30}},
        {"touchUp": {}},
        {"print": {"field": "/Game:ScenarioProbe.label"}},
        {"advance": {"frames": 1}},
        {"print": {"field": "/Game:ScenarioProbe.label"}},
        {"print": {"field": "/Game:ScenarioProbe.touchesBegan"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    // touchesBegan stays 1 through the move and the 30 held frames, so a held finger is not
    // counted as a new touch. The touchUp names no finger and still releases the one that
    // touchDown put down, so both steps share a default id.
    EXPECT_EQ(Printed(r), (std::vector<json>{100, 90, "main", "released", 1}));
}

TEST(ScenarioInputTest, WidgetsArePressedReleasedAndClickedByPath) {
    // Widget steps act at once: health is 90 directly after the press, with no advance between
    // them. The log is printed before the locked button is clicked so that its earlier lines are
    // used up, and the expect that follows can only see what that click wrote.
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"advance": {"frames": 1}},
        {"press": "/Canvas/FireButton"},
        {"print": {"field": "/Game:ScenarioProbe.health"}},
        {"release": "/Canvas/FireButton"},
        {"print": {"field": "/Game:ScenarioProbe.label"}},
        {"click": "/Canvas/PlayButton"},
        {"print": {"field": "/Game:ScenarioProbe.presses"}},
        {"print": {"log": true}},
        {"click": "/Canvas/LockedButton"},
        {"print": {"field": "/Game:ScenarioProbe.presses"}},
        {"expect": {"query": {"log": true}, "op": "!=", "value": []}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    // The values are checked one by one because index 3 holds the log lines, whose text is not
    // pinned here. The count is asserted first so that the indexing below stays in range.
    const auto values = Printed(r);
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(values[0], 90);
    EXPECT_EQ(values[1], "released");
    EXPECT_EQ(values[2], 1);
    EXPECT_EQ(values[4], 1);  // the locked button refused the click
}

TEST(ScenarioInputTest, MouseMovesAndTheBackKeyReachTheGame) {
    // The mouse position is seen by the game in the frame after the step. The back step takes two
    // frames, one with the key down and one with it up: one advanced frame plus those two give the
    // 3 updates, with one backs and one backUps.
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"mouseMove": [10, 20]},
        {"advance": {"frames": 1}},
        {"print": {"field": "/Game:ScenarioProbe.mouse"}},
        {"back": true},
        {"print": {"field": "/Game:ScenarioProbe.backs"}},
        {"print": {"field": "/Game:ScenarioProbe.backUps"}},
        {"print": {"field": "/Game:ScenarioProbe.updates"}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    // The braces {10, 20} become a JSON array, as neither item is a pair that starts with a
    // string.
    EXPECT_EQ(Printed(r), (std::vector<json>{{10, 20}, 1, 1, 3}));
}

TEST(ScenarioInputTest, TextAndFillOfWidgets) {
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"print": {"text": "/Canvas/Label"}},
        {"print": {"fill": "/Canvas/Bar"}},
        {"call": {"object": "/Game", "method": "Caption", "arg": "Bye"}},
        {"expect": {"query": {"text": "/Canvas/Label"}, "value": "Bye"}},
        {"expect": {"query": {"fill": "/Canvas/Bar"}, "op": "<", "value": 0.3}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    // Only the two print steps show up here. An expect that holds writes no line, so the new
    // caption and the fill below 0.3 are proved by the exit code alone.
    EXPECT_EQ(Printed(r), (std::vector<json>{"Hello", 0.25}));
}

// ---------------------------------------------------------------- queries

TEST(ScenarioQueryTest, LogAndRequestsShowWhatCameSinceTheLastStepThatReadThem) {
    // Reading the log uses it up: the second print shows only "one" and "two", and the third is
    // empty. Requests keep a reading position of their own, so the log prints before them do not
    // swallow the page request made between the two messages.
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"advance": {"frames": 1}},
        {"print": {"log": true}},
        {"call": {"object": "/Game", "method": "Say", "arg": "one"}},
        {"call": {"object": "/Game", "method": "RequestPage", "arg": "https://example.org/a"}},
        {"call": {"object": "/Game", "method": "Say", "arg": "two"}},
        {"print": {"log": true}},
        {"print": {"log": true}},
        {"print": {"requests": true}},
        {"print": {"requests": true}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    EXPECT_EQ(
        Printed(r),
        (std::vector<json>{
            json::array({"probe started on /Game"}), json::array({"one", "two"}), json::array(),
            json::parse(R"([{"kind":"url","detail":"https://example.org/a"}])"), json::array()}));
}

TEST(ScenarioQueryTest, AudioShowsThePlaybackRequestsSinceTheLastStepThatReadThem) {
    // The content folder is spelled out because passing options of our own takes the place of
    // whatever RunSteps uses by default.
    ScenarioOptions opts;
    opts.contentDir = std::string(VX_SOURCE_DIR) + "/tests/platform/scenario/content";
    auto r = RunSteps(R"([
        {"load": "Audio"},
        {"print": {"audio": true}},
        {"call": {"object": "/Quiet", "component": "AudioSource", "method": "Play"}},
        {"call": {"object": "/Speaker", "component": "AudioSource", "method": "Stop"}},
        {"advance": {"frames": 2}},
        {"print": {"audio": true}},
        {"print": {"audio": true}},
        {"call": {"object": "/Quiet", "component": "AudioSource", "method": "Play"}},
        {"until": {"query": {"audio": true}, "op": "!=", "value": [], "timeout": 1}},
        {"print": {"audio": true}}
    ])",
                      opts);
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    // The hum on /Speaker is there straight after the load, before any frame. The next print lists
    // play and stop in the order of the calls, not by object. The last print is empty because the
    // until before it had already read the final beep: a condition uses up the entries it looks
    // at, just as a print does.
    EXPECT_EQ(Printed(r), (std::vector<json>{json::parse(R"([
        {"kind": "play", "clip": "hum", "source": "/Speaker"}])"),
                                             json::parse(R"([
        {"kind": "play", "clip": "beep", "source": "/Quiet"},
        {"kind": "stop", "clip": "hum", "source": "/Speaker"}])"),
                                             json::array(), json::array()}));
}

TEST(ScenarioQueryTest, AudioTakesNoArgumentButTrue) {
    auto r = RunSteps(R"([{"print": {"audio": "yes"}}])");
    // Exit code 2 and a pointer to the member show that the argument is refused as malformed
    // input; the missing scene plays no part.
    EXPECT_EQ(r.exitCode, 2);
    ASSERT_EQ(r.lines.size(), 1u) << Dump(r);
    EXPECT_THAT(r.lines[0], HasSubstr("/steps/0/print/audio"));
}

TEST(ScenarioQueryTest, UntilSeesLogLinesWrittenOnAnyFrameItWaited) {
    // The ring is written 120 frames after Arm. A log query inside an until gathers lines over the
    // frames it waits, so a line written on any of them still counts when the condition is tested.
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"call": {"object": "/Game", "method": "Arm"}},
        {"until": {"query": {"log": true}, "op": "contains", "value": "ring", "timeout": 5}},
        {"print": {"log": true}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    // The until step saw the start line and the ring; they are not shown again.
    EXPECT_EQ(Printed(r), (std::vector<json>{json::array()}));
}

TEST(ScenarioQueryTest, FieldsOfEveryJsonShapeAndTimeScale) {
    // Covers a float, a boolean and a string field, plus a field on the inactive object /Hidden,
    // whose health of 7 comes from its own component and not from the one on /Game.
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"print": {"field": "/Game:ScenarioProbe.speed"}},
        {"print": {"field": "/Game:ScenarioProbe.rung"}},
        {"print": {"field": "/Game:ScenarioProbe.label"}},
        {"print": {"field": "/Hidden:ScenarioProbe.health"}},
        {"print": {"timeScale": true}}
    ])");
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    // nlohmann compares numbers by value, so 1.0 would also match an integer 1. These comparisons
    // pin the value, not the way the number is written.
    EXPECT_EQ(Printed(r), (std::vector<json>{1.5, false, "main", 7, 1.0}));
}

// ---------------------------------------------------------------- expect

TEST(ScenarioExpectTest, AFailedExpectNamesItsStepAndBothValuesAndTheRunGoesOn) {
    // Of the two expects the first holds and leaves no trace. The second fails, writes its line
    // and lets the print after it run, so one scenario can report several failures. The failure is
    // remembered in the exit code.
    auto r = RunSteps(R"([
        {"load": "Main"},
        {"expect": {"query": {"field": "/Game:ScenarioProbe.health"}, "op": "==", "value": 100}},
        {"expect": {"query": {"field": "/Game:ScenarioProbe.health"}, "op": "<", "value": 50}},
        {"print": {"scene": "name"}}
    ])");
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.lines.size(), 2u) << Dump(r);
    // Compared as raw text and not parsed, because parsing would lose the order of the members.
    // Step, query, operator, expected and actual must stay in this order for whoever reads the
    // lines.
    EXPECT_EQ(
        r.lines[0],
        R"({"step":2,"expect":{"field":"/Game:ScenarioProbe.health"},"op":"<","expected":50,"actual":100})");
    EXPECT_EQ(r.lines[1], R"({"step":3,"print":{"scene":"name"},"value":"Main"})");
}

struct OpCase {
    // One of the operators listed in OpCaseName below; an operator missing there cannot be given a
    // test name.
    const char* op;
    // Pasted into the scenario as it stands, so 1.5 is a number while a value with quotes inside
    // it is a string.
    const char* value;  // JSON
    bool holds;         // against speed = 1.5f, or label "main" for strings, or log arrays
    // The default lets most cases give three members. Other queries must also have a "field"
    // member, because the test name is taken from it.
    const char* query = R"({"field": "/Game:ScenarioProbe.speed"})";
};

// GoogleTest finds this overload through the namespace of OpCase and uses it in failure messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const OpCase& c, std::ostream* os) {
    *os << c.query << " " << c.op << " " << c.value << (c.holds ? " holds" : " fails");
}

// speed == 1.5 holding reads SpeedEquals1_5Holds; a string value "main" reads TextMain.
std::string OpCaseName(const OpCase& c) {
    // Operators are spelled out because test names cannot hold symbols. The lookup uses at(), so
    // an unlisted operator throws instead of yielding a name with a gap in it.
    static const std::map<std::string, std::string> kWords = {
        {"==", "equals"},         {"!=", "differs from"},  {"<", "below"},
        {"<=", "at most"},        {">", "above"},          {">=", "at least"},
        {"contains", "contains"}, {"excludes", "excludes"}};
    const std::string field = json::parse(c.query)["field"].get<std::string>();
    // A leading quote marks a JSON string. The word "text" keeps the string "1.5" apart from the
    // number 1.5, which are compared with the same operator on the same field.
    const std::string value = *c.value == '"' ? std::string("text ") + c.value : c.value;
    // Takes what follows the last dot: /Game:ScenarioProbe.speed gives speed. The outcome goes at
    // the end, so a name tells what the case expects.
    return test::CaseName(field.substr(field.rfind('.') + 1) + " " + kWords.at(c.op) + " " + value +
                          (c.holds ? " holds" : " fails"));
}

// Carries no state of its own; it exists to bind the OpCase parameter to the test below.
class ScenarioOpTest : public ::testing::TestWithParam<OpCase> {};

TEST_P(ScenarioOpTest, ComparesAsDocumented) {
    const OpCase& c = GetParam();
    // Glues the case into a complete step list. For the first case the second step becomes
    // {"expect": {"query": {"field": "/Game:ScenarioProbe.speed"}, "op": "==", "value": 1.5}}.
    auto r = RunSteps(std::string(R"([{"load": "Main"}, {"expect": {"query": )") + c.query +
                      R"(, "op": ")" + c.op + R"(", "value": )" + c.value + "}}]");
    // A comparison that does not hold must give exactly 1. A case that the runner refuses as
    // malformed gives 2 and fails here, so it cannot pass for a comparison that was false.
    EXPECT_EQ(r.exitCode, c.holds ? 0 : 1) << Dump(r);
}

// Equality has a small tolerance: 1.50005 equals 1.5 and 1.501 does not. Kinds are never
// converted: the string "1.5" is not the number 1.5, and false is not 0. Ordering a string against
// a number is simply false. "contains" finds a part of a string or an element of an array such as
// dragged, which starts as zeros. On a plain number neither contains nor excludes holds, so
// "excludes 7" fails for health 100.
INSTANTIATE_TEST_SUITE_P(
    Ops, ScenarioOpTest,
    ::testing::Values(
        OpCase{"==", "1.5", true}, OpCase{"==", "1.50005", true}, OpCase{"==", "1.501", false},
        OpCase{"!=", "1.5", false}, OpCase{"!=", "2", true}, OpCase{"<", "1.5", false},
        OpCase{"<", "1.6", true}, OpCase{"<=", "1.50001", true}, OpCase{"<=", "1.4", false},
        OpCase{">", "1.5", false}, OpCase{">", "1", true}, OpCase{">=", "1.5", true},
        OpCase{">=", "1.6", false}, OpCase{"==", "\"1.5\"", false},
        OpCase{"==", "\"main\"", true, R"({"field": "/Game:ScenarioProbe.label"})"},
        OpCase{"<", "5", false, R"({"field": "/Game:ScenarioProbe.label"})"},
        OpCase{"contains", "\"ai\"", true, R"({"field": "/Game:ScenarioProbe.label"})"},
        OpCase{"contains", "\"x\"", false, R"({"field": "/Game:ScenarioProbe.label"})"},
        OpCase{"excludes", "\"x\"", true, R"({"field": "/Game:ScenarioProbe.label"})"},
        OpCase{"excludes", "\"ai\"", false, R"({"field": "/Game:ScenarioProbe.label"})"},
        OpCase{"contains", "0", true, R"({"field": "/Game:ScenarioProbe.dragged"})"},
        OpCase{"excludes", "0", false, R"({"field": "/Game:ScenarioProbe.dragged"})"},
        OpCase{"excludes", "7", false, R"({"field": "/Game:ScenarioProbe.health"})"},
        OpCase{"==", "100", true, R"({"field": "/Game:ScenarioProbe.health"})"},
        OpCase{"==", "100.00001", true, R"({"field": "/Game:ScenarioProbe.health"})"},
        OpCase{"==", "true", false, R"({"field": "/Game:ScenarioProbe.rung"})"},
        OpCase{"==", "0", false, R"({"field": "/Game:ScenarioProbe.rung"})"}),
    [](const auto& info) { return OpCaseName(info.param); });

// ---------------------------------------------------------------- unresolvable

using test::UnresolvedCase;

// Binds the unresolved cases to the single test below, with the parameter type shared through the
// test helpers.
class ScenarioUnresolvedTest : public ::testing::TestWithParam<UnresolvedCase> {};

TEST_P(ScenarioUnresolvedTest, EndsTheRunWithTheStepAndWhatDidNotResolve) {
    // The checks live in the shared helper, which is given the scene name and the case, so that
    // other test files can use the same ones.
    test::ExpectUnresolved("Main", GetParam());
}

// These steps are well formed, and only running them shows that the thing they name is missing. A
// case pairs one step with part of the message it must give. Paths start at the scene root, so
// /Child is not found although /Game/Child is there. The message for build index 7 quotes the
// length of the build list, so adding a scene to the test content means changing the 4.
INSTANTIATE_TEST_SUITE_P(
    Paths, ScenarioUnresolvedTest,
    ::testing::Values(
        UnresolvedCase{R"({"print": {"field": "/Nope:ScenarioProbe.health"}})",
                       "no object at /Nope"},
        UnresolvedCase{R"({"print": {"field": "/Game/Child:ScenarioProbe.health"}})",
                       "/Game/Child has no ScenarioProbe"},
        UnresolvedCase{R"({"print": {"field": "/Game:NoSuchType.health"}})",
                       "unknown component type NoSuchType"},
        UnresolvedCase{R"({"print": {"field": "/Game:ScenarioProbe.mana"}})",
                       "ScenarioProbe has no field 'mana'"},
        UnresolvedCase{R"({"expect": {"query": {"static": "ScenarioProbe.nope"}, "value": 1}})",
                       "no class static ScenarioProbe.nope"},
        UnresolvedCase{R"({"print": {"active": "/Child"}})", "no object at /Child"},
        UnresolvedCase{R"({"statics": {"Nobody.level": 1}})", "no class static Nobody.level"},
        UnresolvedCase{R"({"call": {"object": "/Gone", "method": "Press"}})", "no object at /Gone"},
        UnresolvedCase{R"({"call": {"object": "/Game", "method": "Fly"}})",
                       "no component of /Game has an operation 'Fly'"},
        UnresolvedCase{
            R"({"call": {"object": "/Game", "component": "ScenarioProbe", "method": "Fly"}})",
            "ScenarioProbe has no operation 'Fly'"},
        UnresolvedCase{
            R"({"call": {"object": "/Game", "method": "Hide", "arg": {"object": "/Gone"}}})",
            "no object at path /Gone"},
        UnresolvedCase{R"({"load": "Nowhere"})", "no scene 'Nowhere' in the build list"},
        UnresolvedCase{R"({"load": 7})", "no scene at build index 7 (the build list has 4)"},
        UnresolvedCase{R"({"load": "Broken"})", "NoSuchComponentType"},
        UnresolvedCase{R"({"print": {"text": "/Game"}})", "/Game has no Text"},
        UnresolvedCase{R"({"print": {"fill": "/Canvas/Label"}})", "/Canvas/Label has no Image"},
        UnresolvedCase{R"({"touch": {"zone": "/Game"}})", "/Game has no TouchZone"},
        UnresolvedCase{R"({"drag": {"zone": "/Nope", "by": [1, 1]}})", "no object at /Nope"},
        UnresolvedCase{R"({"press": "/Canvas/Nope"})", "no object at /Canvas/Nope"},
        UnresolvedCase{R"({"touchUp": {"id": 2}})", "finger 2 is not down"}),
    test::UnresolvedName);

// ---------------------------------------------------------------- malformed files

struct MalformedCase {
    // Malformed cases give whole files and not step lists, since some of them are not even JSON or
    // lack "steps".
    const char* text;     // the whole file
    // A JSON Pointer, compared in full. It is empty when the error concerns the document as a
    // whole, as with text that does not parse.
    const char* pointer;  // where the error is
    // Matched as a substring, so the wording around it may change without touching the case.
    const char* error;    // part of what was expected
    // Names only the cases that the pointer and error do not tell apart.
    const char* name = nullptr;
};

// Goes through std::string to get a quoted and escaped form, which keeps line breaks and the byte
// that is not UTF-8 readable in test output.
void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(c.text));
}

// Binds MalformedCase to the test below and holds no state.
class ScenarioMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(ScenarioMalformedTest, ReportsFilePointerAndExpectationAndRunsNothing) {
    const auto& c = GetParam();
    ScenarioOptions opts;
    opts.contentDir = kContent;
    // The name "bad.json" only labels the text; no such file is read. It has to come back in the
    // "file" member checked below.
    auto r = RunScenarioText(c.text, "bad.json", opts);
    EXPECT_EQ(r.exitCode, 2);
    // Exactly one line means that the error is all there is. A print that had run before the error
    // was noticed would have added a second.
    ASSERT_EQ(r.lines.size(), 1u) << Dump(r);
    const json l = json::parse(r.lines[0]);
    EXPECT_EQ(l["file"], "bad.json");
    // The pointer must match exactly, and the whole line is added to the message because a wrong
    // pointer is easiest to understand next to its error.
    EXPECT_EQ(l["pointer"], c.pointer) << l.dump();
    EXPECT_THAT(l["error"].get<std::string>(), HasSubstr(c.error));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioMalformedTest,
    ::testing::Values(
        MalformedCase{"not json", "", "expected JSON: parse error at line 1, column 2"},
        MalformedCase{"{\"steps\": [\n{\"print\": {\"clock\": true}},\n", "",
                      "expected JSON: parse error at line 3"},
        MalformedCase{"[]", "", "expected an object with steps"},
        MalformedCase{R"({"steps": {"load": "Main"}})", "/steps", "expected an array of steps"},
        MalformedCase{R"({"stepz": []})", "", "missing member \"steps\""},
        MalformedCase{R"({"steps": [], "seeds": 1})", "/seeds", "unknown member \"seeds\""},
        MalformedCase{R"({"steps": [], "seed": -1})", "/seed", "a whole number from 0"},
        MalformedCase{R"({"steps": [3]})", "/steps/0", "expected a step"},
        MalformedCase{R"({"steps": [{}]})", "/steps/0", "exactly one member"},
        MalformedCase{R"({"steps": [{"load": "Main", "advance": {"frames": 1}}]})", "/steps/0",
                      "got advance, load"},
        MalformedCase{R"({"steps": [{"jump": 1}]})", "/steps/0/jump", "unknown step kind \"jump\""},
        MalformedCase{R"({"steps": [{"print": {"colour": "/A"}}]})", "/steps/0/print/colour",
                      "unknown query \"colour\""},
        MalformedCase{R"({"steps": [{"print": {"field": "/A.health"}}]})", "/steps/0/print/field",
                      "\"/object/path:Component.field\"", "Steps0PrintFieldWithoutComponent"},
        MalformedCase{R"({"steps": [{"print": {"field": "/A:Comp"}}]})", "/steps/0/print/field",
                      "\"/object/path:Component.field\"", "Steps0PrintFieldWithoutFieldName"},
        MalformedCase{R"({"steps": [{"print": {"active": "Game"}}]})", "/steps/0/print/active",
                      "starting with '/'"},
        MalformedCase{R"({"steps": [{"print": {"scene": "title"}}]})", "/steps/0/print/scene",
                      "\"name\" or \"index\""},
        MalformedCase{R"({"steps": [{"print": {"static": "level"}}]})", "/steps/0/print/static",
                      "\"Class.static\""},
        MalformedCase{R"({"steps": [{"print": {"scene": "name", "log": true}}]})", "/steps/0/print",
                      "names one kind"},
        MalformedCase{R"({"steps": [{"print": {"pref": "a", "type": "bool"}}]})",
                      "/steps/0/print/type", "\"int\", \"float\" or \"string\""},
        MalformedCase{
            R"({"steps": [{"expect": {"query": {"scene": "name"}, "op": "=", "value": 1}}]})",
            "/steps/0/expect/op", "an operator"},
        MalformedCase{
            R"({"steps": [{"expect": {"query": {"scene": "name"}, "op": "<", "value": "a"}}]})",
            "/steps/0/expect/value", "a number to compare with <"},
        MalformedCase{R"({"steps": [{"expect": {"query": {"scene": "name"}}}]})", "/steps/0/expect",
                      "missing member \"value\""},
        MalformedCase{
            R"({"steps": [{"expect": {"query": {"scene": "name"}, "value": 1, "timeout": 2}}]})",
            "/steps/0/expect/timeout", "unknown member \"timeout\""},
        MalformedCase{
            R"({"steps": [{"until": {"query": {"scene": "name"}, "value": 1, "timeout": -1}}]})",
            "/steps/0/until/timeout", "a number of at least 0"},
        MalformedCase{R"({"steps": [{"prefs": {"a": 5}}]})", "/steps/0/prefs/a", "{\"int\": n}"},
        MalformedCase{R"({"steps": [{"prefs": {"a/b": {"int": "5"}}}]})", "/steps/0/prefs/a~1b/int",
                      "a whole number"},
        MalformedCase{R"({"steps": [{"prefs": {"a": {"int": 3000000000}}}]})",
                      "/steps/0/prefs/a/int", "a whole number from -2147483648 to 2147483647"},
        MalformedCase{R"({"steps": [{"prefs": {"a": {"float": "x"}}}]})", "/steps/0/prefs/a/float",
                      "a number in the range of a 32-bit float"},
        MalformedCase{R"({"steps": [{"prefs": {"a": {"bool": true}}}]})", "/steps/0/prefs/a",
                      "unknown stored type \"bool\""},
        MalformedCase{R"({"steps": [{"settings": {"k": [1]}}]})", "/steps/0/settings/k",
                      "a string, number or boolean setting"},
        MalformedCase{R"({"steps": [{"load": "Main"}, {"settings": {"k": 1}}]})",
                      "/steps/1/settings", "settings apply when the engine starts"},
        MalformedCase{R"({"steps": [{"web": {"url": ""}}]})", "/steps/0/web/url",
                      "a non-empty address"},
        MalformedCase{R"({"steps": [{"web": {"url": "u", "hangs": true, "frames": 2}}]})",
                      "/steps/0/web", "an answer that hangs has no status"},
        MalformedCase{R"({"steps": [{"web": {"url": "u", "error": "x", "body": "b"}}]})",
                      "/steps/0/web", "a failure without an answer has no status or body"},
        MalformedCase{R"({"steps": [{"web": {"url": "u", "status": 99}}]})", "/steps/0/web/status",
                      "a whole number from 100 to 599"},
        MalformedCase{R"({"steps": [{"web": {"url": "u", "answer": "b"}}]})", "/steps/0/web/answer",
                      "unknown member \"answer\""},
        MalformedCase{R"({"steps": [{"clock": "2024-02-30 10:00:00"}]})", "/steps/0/clock",
                      "a date and time"},
        MalformedCase{R"({"steps": [{"load": -1}]})", "/steps/0/load", "a whole number from 0"},
        MalformedCase{R"({"steps": [{"load": true}]})", "/steps/0/load",
                      "a scene name or a build index"},
        MalformedCase{R"({"steps": [{"advance": {"frames": 1, "seconds": 1}}]})",
                      "/steps/0/advance", "{\"frames\": n} or {\"seconds\": x}"},
        MalformedCase{R"({"steps": [{"advance": {"frames": 1.5}}]})", "/steps/0/advance/frames",
                      "a whole number"},
        MalformedCase{R"({"steps": [{"call": {"object": "/Game"}}]})", "/steps/0/call",
                      "missing member \"method\""},
        MalformedCase{R"({"steps": [{"call": {"object": "/Game", "method": "Hurt", "arg": [1]}}]})",
                      "/steps/0/call/arg", "an argument"},
        MalformedCase{R"({"steps": [{"touch": {}}]})", "/steps/0/touch", "missing member \"at\""},
        MalformedCase{R"({"steps": [{"touch": {"at": [1, 2, 3]}}]})", "/steps/0/touch/at",
                      "a screen point [x, y]"},
        MalformedCase{R"({"steps": [{"touch": {"at": [1, 2], "zone": "/Z"}}]})", "/steps/0/touch",
                      "not both"},
        MalformedCase{R"({"steps": [{"touchDown": {"at": [1, 2], "id": 10}}]})",
                      "/steps/0/touchDown/id", "a whole number from 0 to 9"},
        MalformedCase{R"({"steps": [{"drag": {"to": [1, 2]}}]})", "/steps/0/drag",
                      "starts at \"from\""},
        MalformedCase{R"({"steps": [{"drag": {"from": [1, 2], "to": [1, 2], "by": [1, 1]}}]})",
                      "/steps/0/drag", "ends at \"to\""},
        MalformedCase{R"({"steps": [{"drag": {"from": [1, 2], "to": [1, 2], "frames": 0}}]})",
                      "/steps/0/drag/frames", "a whole number from 1"},
        MalformedCase{R"({"steps": [{"mouseMove": {"at": [1, 2]}}]})", "/steps/0/mouseMove",
                      "a screen point"},
        MalformedCase{R"({"steps": [{"back": false}]})", "/steps/0/back", "expected true"},
        MalformedCase{R"({"steps": [{"press": "Canvas/Button"}]})", "/steps/0/press",
                      "starting with '/'"},
        MalformedCase{R"({"steps": [{"set": {"value": 1}}]})", "/steps/0/set",
                      "names a \"field\" or a \"static\""},
        MalformedCase{R"({"steps": [{"set": {"field": "/A:B.c", "static": "A.b", "value": 1}}]})",
                      "/steps/0/set", "names a \"field\" or a \"static\"", "Steps0SetBoth"},
        MalformedCase{R"({"steps": [{"set": {"field": "/A:B", "value": 1}}]})",
                      "/steps/0/set/field", "\"/object/path:Component.field\""},
        MalformedCase{R"({"steps": [{"set": {"static": "level", "value": 1}}]})",
                      "/steps/0/set/static", "\"Class.static\""},
        MalformedCase{R"({"steps": [{"set": {"field": "/A:B.c"}}]})", "/steps/0/set",
                      "missing member \"value\""},
        MalformedCase{R"({"steps": [{"setActive": {"object": "/A", "value": "yes"}}]})",
                      "/steps/0/setActive/value", "expected a boolean"},
        MalformedCase{R"({"steps": [{"move": {"object": "/A"}}]})", "/steps/0/move",
                      "a \"position\", a \"rotation\" or both"},
        MalformedCase{R"({"steps": [{"move": {"object": "/A", "position": [1, 2]}}]})",
                      "/steps/0/move/position", "a position [x, y, z]"},
        MalformedCase{R"({"steps": [{"move": {"object": "/A", "rotation": [0, "a", 0]}}]})",
                      "/steps/0/move/rotation", "Euler angles [x, y, z] in degrees"},
        MalformedCase{
            R"({"steps": [{"move": {"object": "/A", "position": [0, 0, 0], "space": "self"}}]})",
            "/steps/0/move/space", "\"world\" or \"local\""},
        MalformedCase{R"({"steps": [{"destroy": "A"}]})", "/steps/0/destroy", "starting with '/'"},
        MalformedCase{R"({"steps": [{"instantiate": {"template": "../secrets"}}]})",
                      "/steps/0/instantiate/template", "inside the content folder"},
        MalformedCase{R"({"steps": [{"instantiate": {"template": "/etc/x.json"}}]})",
                      "/steps/0/instantiate/template", "inside the content folder",
                      "Steps0InstantiateTemplateAbsolute"},
        MalformedCase{
            R"({"steps": [{"instantiate": {"template": "Crate", "position": [0, 0, 0], "space": "local"}}]})",
            "/steps/0/instantiate/space", "a local pose needs a \"parent\""},
        MalformedCase{R"({"steps": [{"instantiate": {"template": "Crate", "name": "a/b"}}]})",
                      "/steps/0/instantiate/name", "an object name without '/'"},
        MalformedCase{R"({"steps": [{"timeScale": -1}]})", "/steps/0/timeScale",
                      "a time scale from 0 to 100"},
        MalformedCase{R"({"steps": [{"timeScale": true}]})", "/steps/0/timeScale",
                      "a time scale from 0 to 100", "Steps0TimeScaleNotANumber"},
        MalformedCase{R"({"steps": [{"remember": {"query": {"clock": true}}}]})",
                      "/steps/0/remember", "missing member \"as\""},
        MalformedCase{R"({"steps": [{"expect": {"query": {"clock": true}, "remembered": "t0"}}]})",
                      "/steps/0/expect/remembered", "no earlier step remembers a value as \"t0\""},
        MalformedCase{
            R"({"steps": [{"expect": {"query": {"clock": true}, "remembered": "t", "value": 1}}]})",
            "/steps/0/expect", "give \"value\" or \"remembered\", not both"},
        MalformedCase{
            R"({"steps": [{"expect": {"query": {"clock": true}, "value": 1, "plus": 1}}]})",
            "/steps/0/expect/plus", "adds to a \"remembered\" value"},
        MalformedCase{
            R"({"steps": [{"until": {"query": {"clock": true}, "value": 1, "tolerance": -1}}]})",
            "/steps/0/until/tolerance", "a number of at least 0"},
        MalformedCase{R"({"steps": [{"print": {"count": {}}}]})", "/steps/0/print/count",
                      "a count names a \"tag\""},
        MalformedCase{R"({"steps": [{"print": {"count": {"tag": "A", "layer": 2}}}]})",
                      "/steps/0/print/count/layer", "unknown member \"layer\""},
        MalformedCase{R"({"steps": [{"print": {"count": {"tag": "A", "includeInactive": 1}}}]})",
                      "/steps/0/print/count/includeInactive", "expected a boolean"},
        MalformedCase{R"({"steps": [{"print": {"renderSettings": "rain"}}]})",
                      "/steps/0/print/renderSettings", "\"fog\", \"fogColor\""},
        MalformedCase{R"({"steps": [{"print": {"animator": "/A"}}]})", "/steps/0/print",
                      "reads a \"parameter\" or the \"state\""},
        MalformedCase{R"({"steps": [{"print": {"animator": "/A", "state": false}}]})",
                      "/steps/0/print/state", "expected true"},
        MalformedCase{R"({"steps": [{"print": {"enabled": "/A:B.c"}}]})", "/steps/0/print/enabled",
                      "\"/object/path:Component\""},
        MalformedCase{R"({"steps": [{"print": {"position": "/A", "space": 1}}]})",
                      "/steps/0/print/space", "\"world\" or \"local\""},
        MalformedCase{R"({"steps": [{"print": {"exists": "/A", "space": "local"}}]})",
                      "/steps/0/print/space", "unknown member \"space\""},
        MalformedCase{R"({"steps": [{"print": {"audio": true, "member": []}}]})",
                      "/steps/0/print/member", "a member: a key"},
        MalformedCase{R"({"steps": [{"print": {"audio": true, "member": [0, -1]}}]})",
                      "/steps/0/print/member/1", "a whole number from 0"},
        // The whole file is checked before anything runs: the print never happens.
        MalformedCase{R"({"steps": [{"print": {"clock": true}}, {"advance": {}}]})",
                      "/steps/1/advance", "{\"frames\": n} or {\"seconds\": x}"},
        // Beyond a double: the parser reports it as out of range rather than as a parse error.
        MalformedCase{R"({"steps": [], "seed": 1e999})", "",
                      "expected JSON: number overflow parsing '1e999'", "NumberBeyondADouble"},
        // The parser quotes the bytes it stopped at; the line still has to be JSON.
        MalformedCase{"{\"steps\": [], \"description\": \"caf\xe9\"}", "",
                      "ill-formed UTF-8 byte; last read: '\"caf\xef\xbf\xbd\"'",
                      "BytesThatAreNotUtf8"}),
    [](const auto& info) {  // where, then what was expected
        // Two cases with the same pointer and error would get the same name, which GoogleTest does
        // not accept within a suite. Such a case carries its own name: "set" with neither target
        // and "set" with both give the same message, so the second is called Steps0SetBoth.
        const MalformedCase& c = info.param;
        return c.name ? std::string(c.name)
                      : test::CaseName(std::string(c.pointer) + " " + c.error);
    });

// The lines are JSON whatever the name given for the file.
TEST(ScenarioMalformedNameTest, AFileNameThatIsNotUtf8IsShownWithReplacementCharacters) {
    // The byte e9 on its own is not valid UTF-8. The escape ends at the dot because a dot is not a
    // hex digit; a letter from a to f in that place would be read as part of it.
    const std::string name = "/nonexistent/caf\xe9.json";
    // Three ways to fail that each put the name in their line: a file that cannot be read, text
    // that is not JSON, and JSON that is not an object.
    for (const ScenarioResult& r :
         {RunScenarioFile(name), RunScenarioText("nope", name), RunScenarioText("[]", name)}) {
        EXPECT_EQ(r.exitCode, 2);
        ASSERT_EQ(r.lines.size(), 1u) << Dump(r);
        // The bytes ef bf bd are the UTF-8 form of the replacement character U+FFFD. Parsing the
        // line at all is half of the check, since a raw e9 would make it invalid JSON.
        EXPECT_EQ(json::parse(r.lines[0])["file"], "/nonexistent/caf\xef\xbf\xbd.json");
    }
}

TEST(ScenarioMalformedValueTest, AStaticOfTheWrongTypeIsReportedWhereItIs) {
    // The type of a static is known only from the class that declares it, so this mistake comes to
    // light when the step runs and not when the file is checked.
    auto r =
        RunSteps(R"([{"print": {"clock": true}}, {"statics": {"ScenarioProbe.level": "three"}}])");
    EXPECT_EQ(r.exitCode, 2);
    // The clock print has already written its line, so the error is the second one. It carries
    // both the step number and the pointer, and the exit code is still that of malformed input.
    ASSERT_EQ(r.lines.size(), 2u) << Dump(r);
    const json l = json::parse(r.lines[1]);
    EXPECT_EQ(l["step"], 1);
    EXPECT_EQ(l["pointer"], "/steps/1/statics/ScenarioProbe.level");
    EXPECT_THAT(l["error"].get<std::string>(), HasSubstr("expected an integer"));
}

// ---------------------------------------------------------------- files, stores, repeat runs

class ScenarioFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name together keep tests apart when several processes run
        // them at once in the same temporary folder.
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("vx-scenario-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left behind, for instance after
        // a crash that skipped TearDown. Removing a folder that does not exist is not an error.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Writes below the test's folder and returns the full path as a string, ready for
    // RunScenarioFile. Subfolders in the name must exist already, as a file stream does not create
    // them.
    std::string Write(const std::string& name, const std::string& text) {
        const auto p = dir_ / name;
        // The stream is a temporary, so it is closed and its text flushed at the end of this
        // statement, before the caller can open the file.
        std::ofstream(p) << text;
        return p.string();
    }
    // Made anew in SetUp for each test and removed with all its contents in TearDown.
    std::filesystem::path dir_;
};

TEST_F(ScenarioFileTest, TwoRunsOfTheSameFilePrintTheSameLines) {
    // The first line is a // comment, so this also needs the loader to accept comments in scenario
    // files. Advancing 3 s runs 180 frames, which is past the ring that Arm sets for 2 s.
    const std::string file = Write("repeat.json", R"(// draws random numbers and reads the clock
{
  "seed": 11,
  "steps": [
    {"load": "Main"},
    {"call": {"object": "/Game", "method": "Arm"}},
    {"advance": {"seconds": 3}},
    {"print": {"field": "/Game:ScenarioProbe.roll"}},
    {"print": {"field": "/Game:ScenarioProbe.clockText"}},
    {"print": {"log": true}},
    {"expect": {"query": {"field": "/Game:ScenarioProbe.updates"}, "value": 0}}
  ]
})");
    ScenarioOptions opts;
    opts.contentDir = kContent;
    const auto first = RunScenarioFile(file, opts);
    const auto second = RunScenarioFile(file, opts);
    // The exit code is 1 because updates is 180 and not the 0 that the last step expects. That
    // failure line is the fourth, after three prints, so repeatability is checked for failures as
    // well as for values.
    EXPECT_EQ(first.exitCode, 1) << Dump(first);
    EXPECT_EQ(first.lines.size(), 4u) << Dump(first);
    EXPECT_EQ(first.lines, second.lines);
    // Another seed draws another number, so the seed is what made them agree.
    opts.seed = 12;
    // The seed in the options wins over the 11 written in the file; otherwise this run would
    // repeat the first one.
    const auto reseeded = RunScenarioFile(file, opts);
    ASSERT_EQ(reseeded.lines.size(), 4u);
    EXPECT_NE(reseeded.lines[0], first.lines[0]);
    // The second line is the clock text, which does not depend on the seed, so only the random
    // draw may differ.
    EXPECT_EQ(reseeded.lines[1], first.lines[1]);
}

TEST_F(ScenarioFileTest, TheReadmeExamplePrintsWhatTheReadmeShows) {
    const auto r =
        RunScenarioFile(std::string(VX_SOURCE_DIR) + "/tests/scenarios/press_button.json");
    EXPECT_EQ(r.exitCode, 0);
    // Compared as exact text, so the example file, the README and this line have to be changed
    // together. Step 3 is the fourth step, counted from 0.
    EXPECT_EQ(r.lines,
              (std::vector<std::string>{
                  R"({"step":3,"print":{"field":"/Game:ScenarioProbe.presses"},"value":1})"}));
}

TEST_F(ScenarioFileTest, ContentIsFoundRelativeToTheFile) {
    // Has to come before the writes, because Write does not create missing folders.
    std::filesystem::create_directories(dir_ / "data/scenes");
    // The build list names the scene file relative to the content folder, so scenes/Only.json is
    // looked up below data.
    Write("data/build.json", R"({"scenes": [{"name": "Only", "file": "scenes/Only.json"}]})");
    Write("data/scenes/Only.json", R"({"objects": [{"name": "Solo"}]})");
    const std::string file = Write(
        "relative.json",
        R"({"content": "data", "steps": [{"load": "Only"}, {"print": {"active": "/Solo"}}]})");
    // No content folder is passed. "data" in the file can only mean the folder next to
    // relative.json, since the tests do not run from this temporary directory.
    const auto r = RunScenarioFile(file);
    ASSERT_EQ(r.exitCode, 0) << Dump(r);
    EXPECT_EQ(Printed(r), (std::vector<json>{true}));
}

TEST_F(ScenarioFileTest, AMissingFileIsReportedAndNothingRuns) {
    // The folder exists but the file does not, so the failure comes from opening the file.
    const auto r = RunScenarioFile((dir_ / "absent.json").string());
    EXPECT_EQ(r.exitCode, 2);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_THAT(r.lines[0], HasSubstr("cannot read the file"));
    // A directory can exist and even be opened on some systems, yet it has no text to read. It
    // must give the same exit code as a missing file and not count as an empty scenario.
    EXPECT_EQ(RunScenarioFile(dir_.string()).exitCode, 2);
}

TEST_F(ScenarioFileTest, TheDefaultStoreIsFreshAndAChosenStoreKeepsTheWrites) {
    // The pref is printed before it is written, so the output shows what an earlier run left
    // behind and not what this one stores.
    const std::string steps = R"([
        {"print": {"pref": "kept"}},
        {"prefs": {"kept": {"int": 4}}},
        {"advance": {"frames": 1}}
    ])";
    // Without a path nothing survives the run.
    EXPECT_EQ(Printed(RunSteps(steps)), (std::vector<json>{nullptr}));
    // The second run is the one that tells: had the first left its 4 anywhere, it would be printed
    // here instead of null.
    EXPECT_EQ(Printed(RunSteps(steps)), (std::vector<json>{nullptr}));

    ScenarioOptions opts;
    // The file does not exist yet, so the first run with this path starts from an empty store and
    // prints null; the second finds the 4.
    opts.prefsPath = (dir_ / "prefs.db").string();
    EXPECT_EQ(Printed(RunSteps(steps, opts)), (std::vector<json>{nullptr}));
    EXPECT_EQ(Printed(RunSteps(steps, opts)), (std::vector<json>{4}));
    Log log;
    // Opens the same file without the runner, once both runs are over, so the value has to come
    // from the disk and not from memory that the runs shared.
    auto store = PrefStore::Open(opts.prefsPath, log);
    EXPECT_EQ(store->GetInt("kept"), 4);
}

}  // namespace
}  // namespace vx
