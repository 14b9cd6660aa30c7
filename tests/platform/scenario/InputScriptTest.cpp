/*
 * Plays small JSON input scripts through a real engine and checks what comes out: touch, key and
 * mouse state on each frame, button clicks, log lines and parse errors. A script is built by
 * InputScript::Parse or Load, handed to InputSystem::Play, and then acts as the engine steps. Its
 * frames count from the Play call, so the first Step afterwards is frame 0. Buttons made by
 * AddButton call back into a ScriptCounter, which is how a test sees that a click arrived.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/ContentError.h"
#include "platform/core/Core.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchZone.h"
#include "platform/scenario/InputScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

namespace vx {
namespace {

using json = nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Click target for the scripted buttons. Both handlers count, so a test can tell that one ran even
// when it also stops the playback.
class ScriptCounter : public Component {
  public:
    int clicks = 0;
    void Count() { ++clicks; }
    // Runs inside a click that the script itself caused, so the script is stopped while that
    // frame's events are still being worked through.
    void StopScript() {
        ++clicks;
        engine().system<InputSystem>()->StopScript();
    }
};
// A button's binding names its method by string, so a method passed to AddButton must be
// registered here under the same spelling.
VX_REFLECT(ScriptCounter) {
    t.Method("Count", &ScriptCounter::Count);
    t.Method("StopScript", &ScriptCounter::StopScript);
}

// A button under `canvas` whose click calls `method` on its own ScriptCounter.
ScriptCounter* AddButton(Engine& engine, GameObject* canvas, const char* name, const char* method) {
    GameObject* g = engine.CreateObject(name, canvas);
    g->AddComponent<UIRect>()->size = {200, 100};
    g->AddComponent<Image>();
    auto* counter = g->AddComponent<ScriptCounter>();
    g->AddComponent<Button>()->onClick = {Binding{g, "ScriptCounter", method, {}}};
    return counter;
}

// Touch 0 starts at x = 100, inside the aim zone that Replay sets up, and touch 1 at x = 900,
// outside it, so only touch 0 should drive the drag. Frames 3 and 6 carry two events each. The key
// event has no "down", which makes it a tap: down on one frame and up on the next.
const char* kScript = R"({"events": [
  {"frame": 2, "touchDown": {"id": 0, "pos": [100, 200]}},
  {"frame": 3, "touchMove": {"id": 0, "pos": [140, 230]}},
  {"frame": 3, "touchDown": {"id": 1, "pos": [900, 100]}},
  {"frame": 4, "touchMove": {"id": 1, "pos": [950, 110]}},
  {"frame": 6, "touchUp": {"id": 0, "pos": [150, 230]}},
  {"frame": 6, "touchCancel": {"id": 1}},
  {"time": 0.15, "key": "Escape"},
  {"frame": 12, "mouseMove": [640, 400]},
  {"frame": 13, "mouseButton": 0, "down": true},
  {"frame": 14, "mouseButton": 0, "down": false},
  {"frame": 15, "text": "abc"},
  {"frame": 16, "click": "/Canvas/Go"},
  {"frame": 17, "press": "/Canvas/Go"},
  {"frame": 19, "release": "/Canvas/Go"}
]})";

// The value at a JSON pointer as text, so a missing one fails the check instead of the run.
std::string At(const json& j, const char* pointer) {
    const json::json_pointer p(pointer);
    // dump() keeps the JSON spelling, so callers compare strings with their quotes on and floats
    // as 40.0.
    return j.contains(p) ? j.at(p).dump() : "<missing>";
}

// Runs the script in a fresh engine with an aim zone and a button, and records every frame.
std::vector<json> Replay(const InputScript& script) {
    Engine engine;
    auto* zone = engine.CreateObject("Aim")->AddComponent<TouchZone>();
    zone->rect = Rect(0, 0, 640, 800);
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* counter = AddButton(engine, canvas, "Go", "Count");

    auto& input = *engine.system<InputSystem>();
    engine.Step(7);  // playback counts from when it starts, not from the engine's start
    // Each replay plays its own copy, so the script passed in stays as parsed for the next replay.
    input.Play(std::make_shared<InputScript>(script));
    std::vector<json> frames;
    for (int f = 0; f < 24; ++f) {
        // The state is read after the step, so frames[f] holds the result of script frame f, with
        // f starting at 0.
        engine.Step();
        json j = input.StateJson();
        // The drag and the click count join the input state, so comparing two frames also compares
        // what the input caused in the scene.
        j["drag"] = {zone->GetDrag().x, zone->GetDrag().y};
        j["clicks"] = counter->clicks;
        frames.push_back(j);
    }
    return frames;
}

TEST(InputScriptTest, ReplayingAScriptTwiceGivesTheSameStateEveryFrame) {
    const InputScript script = InputScript::Parse(json::parse(kScript), "script.json");
    const auto first = Replay(script);
    const auto second = Replay(script);
    // Has to stop the test on a mismatch, because the loop indexes both recordings by the first
    // one's size.
    ASSERT_EQ(first.size(), second.size());
    for (size_t f = 0; f < first.size(); ++f) EXPECT_EQ(first[f], second[f]) << "frame " << f;

    // And the events landed on the frames they name.
    EXPECT_EQ(At(first[1], "/touches"), "[]");
    EXPECT_EQ(At(first[2], "/touches/0/phase"), "\"Began\"");
    // Touch 0 went from (100, 200) to (140, 230), a drag of (40, 30); the second touch has begun
    // on this frame and leaves it alone.
    EXPECT_EQ(At(first[3], "/drag"), "[40.0,30.0]");
    EXPECT_EQ(At(first[6], "/touches/0/phase"), "\"Ended\"");
    EXPECT_EQ(At(first[6], "/touches/1/phase"), "\"Canceled\"");
    // At 60 frames a second 0.15 s is 9 frames, and the ninth frame has index 8.
    EXPECT_EQ(At(first[8], "/keys/down"), "[\"Escape\"]") << "0.15 s is the 9th frame";
    EXPECT_EQ(At(first[9], "/keys/up"), "[\"Escape\"]");
    EXPECT_EQ(At(first[15], "/text"), "\"abc\"");
    // The mouse events name no object: the press on frame 13 and release on frame 14 count because
    // (640, 400) lies over the button. The scripted click, press and release find it by path
    // instead.
    EXPECT_EQ(At(first[15], "/clicks"), "1") << "the mouse click on frame 14";
    EXPECT_EQ(At(first[16], "/clicks"), "2");
    EXPECT_EQ(At(first[18], "/clicks"), "2") << "pressed, not yet released";
    EXPECT_EQ(At(first[19], "/clicks"), "3");
}

// An action whose object can't be found doesn't throw out of Step. It is logged with file, event
// pointer and path, and the script still counts as finished.
TEST(InputScriptTest, AnActionOnAMissingObjectIsLoggedWithItsPlace) {
    Engine engine;
    auto& input = *engine.system<InputSystem>();
    input.Play(std::make_shared<InputScript>(InputScript::Parse(
        json::parse(R"({"events": [{"frame": 1, "press": "/Nope"}]})"), "s.json")));
    // Two steps run frames 0 and 1, and the action is due on frame 1.
    engine.Step(2);
    EXPECT_TRUE(engine.log().Contains("s.json: /events/0: no active object /Nope"));
    EXPECT_TRUE(input.script()->finished());
}

// Stop's click is listed before Go's on frame 1, so Go's first click comes after the stop request
// and shows that the frame's list is completed. Steps for frames 2 and 3 follow, in which Go's
// second click must not arrive.
TEST(InputScriptTest, AHandlerThatStopsTheScriptEndsItAfterTheFramesActions) {
    Engine engine;
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* stop = AddButton(engine, canvas, "Stop", "StopScript");
    auto* go = AddButton(engine, canvas, "Go", "Count");
    auto& input = *engine.system<InputSystem>();
    input.Play(std::make_shared<InputScript>(InputScript::Parse(json::parse(R"({"events": [
        {"frame": 1, "click": "/Canvas/Stop"},
        {"frame": 1, "click": "/Canvas/Go"},
        {"frame": 2, "click": "/Canvas/Go"}]})"),
                                                                "stop.json")));
    engine.Step(4);
    EXPECT_EQ(stop->clicks, 1);
    EXPECT_EQ(go->clicks, 1) << "the stopping frame's other action runs; the next frame's not";
    EXPECT_EQ(input.script(), nullptr);
}

// Something missing or in conflict is reported at the object that should hold it, such as
// /events/0 for an event without a frame. A bad value or unknown key is reported at its own place,
// such as /events/0/frame for -1.
TEST(InputScriptTest, BadScriptsNameTheFileAndThePointer) {
    const struct {
        const char* text;
        const char* pointer;
        const char* message;
    } cases[] = {
        {R"([])", "", "expected an object with \"events\""},
        {R"({"events": {}})", "/events", "expected an array"},
        {R"({"events": [], "loop": true})", "/loop", "unknown key 'loop'"},
        {R"({"events": [{"touchDown": {"id": 0, "pos": [1, 2]}}]})", "/events/0",
         "needs \"frame\" or \"time\""},
        {R"({"events": [{"frame": 1, "time": 2, "key": "A"}]})", "/events/0", "not both"},
        {R"({"events": [{"frame": -1, "key": "A"}]})", "/events/0/frame", "a whole number"},
        {R"({"events": [{"time": -0.5, "key": "A"}]})", "/events/0/time", "0 or more"},
        {R"({"events": [{"frame": 0}]})", "/events/0", "needs one of touchDown"},
        {R"({"events": [{"frame": 0, "swipe": [1, 2]}]})", "/events/0/swipe",
         "unknown key 'swipe'"},
        {R"({"events": [{"frame": 0, "key": "A", "press": "/X"}]})", "/events/0", "one kind"},
        {R"({"events": [{"frame": 0, "touchDown": {"id": 0, "pos": [1]}}]})",
         "/events/0/touchDown/pos", "[x, y]"},
        {R"({"events": [{"frame": 0, "touchMove": {"id": 0, "pos": [1, "a"]}}]})",
         "/events/0/touchMove/pos/1", "a finite number"},
        {R"({"events": [{"frame": 0, "touchUp": {"id": 0, "pos": [1, 2], "force": 1}}]})",
         "/events/0/touchUp/force", "unknown key 'force'"},
        {R"({"events": [{"frame": 0, "key": "Esc"}]})", "/events/0/key", "unknown key name"},
        {R"({"events": [{"frame": 0, "mouseButton": 3, "down": true}]})", "/events/0/mouseButton",
         "from 0 to 2"},
        {R"({"events": [{"frame": 0, "mouseButton": 0}]})", "/events/0", "needs \"down\""},
        {R"({"events": [{"frame": 0, "text": "x", "down": true}]})", "/events/0/down",
         "mouseButton and key"},
        {R"({"events": [{"frame": 0, "key": "A"}, {"frame": 1, "click": ""}]})", "/events/1/click",
         "an object path"},
    };
    for (const auto& c : cases) {
        try {
            // Every text in the table is well-formed JSON, so the error under test comes from
            // Parse and not from json::parse.
            InputScript::Parse(json::parse(c.text), "bad.json");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "bad.json") << c.text;
            EXPECT_EQ(e.pointer(), c.pointer) << c.text;
            EXPECT_THAT(e.detail(), HasSubstr(c.message)) << c.text;
        }
    }
}

TEST(InputScriptTest, UnreadableFilesAreContentErrorsNamingTheFile) {
    // The process id keeps test processes that run at the same time out of each other's files.
    const auto dir = std::filesystem::path(::testing::TempDir()) /
                     ("vx-input-script-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string broken = (dir / "broken.json").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(broken) << R"({"events": [)";
    const std::string good = (dir / "good.json").string();
    std::ofstream(good) << R"({"events": [{"frame": 0, "key": "Escape", "down": true}]})";

    // One file holds cut-off JSON and the other doesn't exist; both must surface as the same
    // exception type, carrying the path just as it was passed.
    for (const std::string& path : {broken, (dir / "missing.json").string()}) {
        try {
            InputScript::Load(path);
            ADD_FAILURE() << "loaded " << path;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), path);
        }
    }
    const InputScript s = InputScript::Load(good);
    ASSERT_EQ(s.events().size(), 1u);
    EXPECT_EQ(s.events()[0].key, KeyCode::Escape);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vx
