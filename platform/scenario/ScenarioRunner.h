#pragma once
// Scenario files: a game behaviour written down as data, replayed headless on one Engine with
// the fixed frame step, and checked.
//
//   {
//     "description": "free text",           // optional
//     "seed": 7,                            // optional; ScenarioOptions::seed wins
//     "content": "content",                 // optional content dir, relative to the file's dir;
//                                           // ScenarioOptions::contentDir wins
//     "steps": [ step, ... ]
//   }
//
// The file may hold // and /* */ comments. Each step is an object with ONE member naming its
// kind. Step N is the one at JSON pointer /steps/N (counting from 0).
//
// Set-up (may come before any frame has run):
//   {"prefs": {"totalMoney": {"int": 500}, "sensitivity": {"float": 2},
//              "playername": {"string": "A"}, "gone": null}}     null deletes the key
//   {"statics": {"LevelSelection.selectedLevel": 3}}             class statics by "Class.name"
//   {"settings": {"key": value}}   strings, numbers, bools; they apply when the Engine is built,
//                                  so they are only allowed before the first step that is not
//                                  prefs, statics, settings, clock or web
//   {"clock": "2024-03-07 10:00:00"}   or "2024-03-07"; sets the run's fixed clock
//   {"web": {"url": "https://clock.invalid/now", "status": 200, "body": "text", "frames": 1}}
//       the web layer's answer for that address from now on, `frames` frames after a request
//       (default 1); "status" (default 200) of 400 or more is an error answer;
//       {"url", "error": "why"} fails without an answer, {"url", "hangs": true} never answers
// The clock starts at 2024-01-01 00:00:00 and follows unscaled game time: every frame the
// runner steps moves it on by the frame time, in whole seconds (60 frames of 1/60 s = 1 s).
//
// Flow:
//   {"load": "0_InGame"} or {"load": 3}   loads a scene at once, by name, alias or build index
//   {"advance": {"frames": 10}} / {"advance": {"seconds": 2.5}}   unscaled time, fixed frames
//   {"until": {"query": Q, "op": "==", "value": V, "timeout": 10}}
//       steps frames until the comparison holds (checked before each frame); fails when
//       `timeout` seconds of unscaled time (default 10) pass first. A query that does not
//       resolve yet counts as not holding. "tolerance" and "remembered" as for expect.
//   {"call": {"object": "/GameManager", "component": "GameManager", "method": "StartGame",
//             "arg": 3}}   a public operation by name; without "component" the first component
//             of the object that has the operation. "arg" is optional: a number, string,
//             boolean or {"object": "/Path"}.
//
// Changes to the running game (values decode as in scene files: a path names an object, a file
// a template):
//   {"set": {"field": "/Path:Component.field", "value": V}}   a reflected field, or "enabled"
//   {"set": {"static": "Class.field", "value": V}}            a class static, mid-run too
//   {"setActive": {"object": "/Path", "value": false}}
//   {"move": {"object": "/Path", "position": [x, y, z], "rotation": [x, y, z],
//             "space": "world"}}   either or both; Euler degrees; "space" world (default) or local
//   {"destroy": "/Path"}   the object and its children are gone for queries at once; the engine
//                          takes them down at the end of the next frame
//   {"instantiate": {"template": "ZombieSniper", "parent": "/Path", "position": [x, y, z],
//                    "rotation": [x, y, z], "space": "world", "name": "Extra"}}
//       a template by name (templates/NAME.json) or by its file under the content folder; all
//       but "template" optional. Without a pose the copy keeps the template's, local to the
//       parent; "space": "local" places it relative to the parent. "name" renames the copy
//       (otherwise "NAME(Clone)") once it has woken.
//   {"timeScale": 0.5}   0 to 100
//
// Input (screen points are pixels, origin bottom-left; "id" is the finger, 0-9, default 0):
//   {"touch": {"at": [x, y]}} / {"touch": {"zone": "/Canvas/AimZone"}}   a tap: down, a frame,
//       up, a frame; a zone means the centre of that object's TouchZone
//   {"drag": {"from": [x, y], "to": [x, y], "frames": 10}}
//   {"drag": {"zone": "/Canvas/AimZone", "by": [dx, dy]}}   down and a frame, `frames` moves
//       (default 10) of a frame each, up and a frame
//   {"touchDown": {"at": [x, y]}}, {"touchMove": {...}}, {"touchUp": {}}   one finger event,
//       seen on the next frame; an up without a point lifts the finger where it was last put
//   {"mouseMove": [x, y]}                  seen on the next frame
//   {"back": true}                         the back key down, then up: two frames
//   {"press": "/Canvas/Fire"}, {"release": "/Canvas/Fire"}, {"click": "/Canvas/Play"}
//       a widget by path, at once; a refusal (inactive, not interactable) is logged by the UI
//       and the run goes on, so a scenario can check that nothing happened
//
// Checks:
//   {"print": Q}                                           -> {"step":N,"print":Q,"value":V}
//   {"expect": {"query": Q, "op": "==", "value": V}}       -> on failure
//       {"step":N,"expect":Q,"op":"==","expected":V,"actual":A}; the run goes on.
//   "op" is ==, !=, <, <=, >, >=, contains or excludes (default ==). Numbers that are not both
//   integers are equal within 1e-4 (or 1e-6 of the larger magnitude), also inside arrays, so a
//   32-bit float field compares equal to the decimal written in the file; "tolerance": t makes
//   any two numbers (integers too) equal within t instead. Ordering needs numbers. contains: a
//   substring of a string, or an element of an array; excludes: a string or array without it.
//   {"remember": {"as": "t0", "query": Q}}   keeps Q's value now; an expect or until then gives
//       "remembered": "t0" instead of "value", optionally with "plus": n added to a remembered
//       number. A name no earlier step remembers is a malformed file. A failure line shows
//       "remembered" and the value it came to as "expected".
//
// Queries Q (any of them may add "member": a key, an array position, a letter x y z w / r g b a
// / width height, or a list of these, to read part of the value):
//   {"field": "/GameManager:GameManager.playerHealth"}   object path : component type . field
//   {"static": "GameManager.enemiesKilled"}
//   {"pref": "totalMoney", "type": "int"}   type int, float or string reads like the game does
//                                           (absent or other type -> 0, 0.0, ""); without type
//                                           the stored value as stored, or null when absent
//   {"scene": "name"} / {"scene": "index"}   the active scene
//   {"timeScale": true}
//   {"active": "/Path"}                      active in the hierarchy
//   {"enabled": "/Path:Component"}           the component's own enabled flag
//   {"exists": "/Path"}                      true or false; absence is a value, not an error
//   {"position": "/Path"} / {"rotation": "/Path"}   world position, world Euler degrees (0 to
//                                            360 as the engine gives them); "space": "local"
//   {"count": {"tag": "Bullet", "under": "/Path", "name": "Zombie*", "includeInactive": true}}
//       live objects with all the given filters (at least one of tag, under, name): the tag,
//       below the object at "under" (0 when it is not there), a name pattern with * and ?;
//       active ones only unless "includeInactive"
//   {"text": "/Canvas/Label"}                the text of a Text widget
//   {"fill": "/Canvas/Bar"}                  the fillAmount of an Image
//   {"animator": "/Path", "parameter": "playerCount"}   an int, float or bool parameter, or
//                                            whether a trigger is set and not yet used
//   {"animator": "/Path", "state": true}     {"name", "normalizedTime", "inTransition"}
//   {"audio": true}                          audio events ({"kind", "clip", "source"}: play,
//                                            oneShot, stop, atPoint) since the last step that
//                                            read them
//   {"playing": "/Path"}                     whether an AudioSource of the object plays
//   {"renderSettings": "fog"}                also "fogColor", "fogDensity", "sky" (the sky
//                                            material's name, or null) and "ambient"
//   {"log": true}                            log lines since the last step that read the log
//   {"requests": true}                       service requests ({"kind","detail"}) since the last
//                                            step that read them (ServiceLog)
//   {"audio": true}                          audio events ({"kind","clip","source"}: play,
//                                            oneShot, stop, atPoint) since the last step that
//                                            read them
//   {"clock": true}                          the clock as "YYYY-MM-DD HH:MM:SS"
// Object paths name objects exactly ("/Canvas/Button"); inactive objects are found too, objects
// being destroyed are not.
//
// Limits (ScenarioLimits.h): at most 10000 steps; an advance or an until's timeout at most 3600 s
// (216000 frames); every advance, timeout and drag together at most 86400 s of game time. The file
// is a regular file of at most 16 MiB, nested at most 256 arrays and objects deep (InputFile.h).
//
// Exit codes: 0 every expect held; 1 an expect failed, or a step could not be carried out
// (unresolved path, component, field, operation, static, template, member or scene; a scene
// that failed to load; an until that timed out), which ends the run with {"step":N,"error":...};
// 2 the file is unreadable, malformed or beyond a limit: {"file":F,"pointer":P,"error":"expected
// ..."} and nothing runs (a static or field given a value of the wrong type is found when its step
// runs, and also ends the run); 3 the store given in ScenarioOptions::prefsPath cannot be owned by
// this run (in use by another, not a store, read-only: nothing runs) or did not take the run's
// changes: {"file":F,"error":"the store P ..."}. Output has no addresses or wall-clock values, so
// two runs print the same lines.
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace vx {

class ContentError;
class Engine;
class FixedClock;
class ScenarioEdit;
class ScenarioInput;
class ScenarioJournal;
class SchemaCheck;
struct ScenarioStep;

struct ScenarioOptions {
    std::string prefsPath;   // empty: a fresh in-memory store, so the player's data is untouched
    std::string contentDir;  // empty: the file's "content", else the engine's default
    std::optional<uint32_t> seed;  // empty: the file's "seed", else the "seed" setting
};

struct ScenarioResult {
    int exitCode = 0;
    std::vector<std::string> lines;  // one JSON object per line
};

// One run of one scenario document.
class ScenarioRunner {
  public:
    ScenarioRunner(nlohmann::json doc, std::string displayName, ScenarioOptions opts);
    ~ScenarioRunner();
    ScenarioResult Run();

    // Checks a whole document and its steps without running anything: a ContentError (file,
    // pointer, what was expected) when `doc` is not a scenario.
    static std::vector<ScenarioStep> ParseDocument(const nlohmann::json& doc,
                                                   const SchemaCheck& check);

  private:
    void Execute(const ScenarioStep& step);
    void Compare(const ScenarioStep& step);
    // What an expect or until compares with: its value, or a remembered one plus its offset.
    nlohmann::json Expected(const ScenarioStep& step) const;
    void Until(const ScenarioStep& step);
    void Call(const ScenarioStep& step);
    void Load(const ScenarioStep& step);
    void SetUp(const ScenarioStep& step);
    // Every frame of a run goes through here so that the clock follows game time.
    void StepFrame();
    void Emit(const nlohmann::ordered_json& line);
    void Malformed(const ContentError& e, const ScenarioStep* step);
    // Ends the run with {"step":N,"error":what}.
    void Fail(const ScenarioStep& step, const std::string& what);
    // {"file":F,"error":"the store P <what>"}, exit code 3.
    void StoreFailed(const std::string& what);

    nlohmann::json doc_;
    std::string file_;
    ScenarioOptions opts_;
    ScenarioResult result_;
    Engine* engine_ = nullptr;
    std::shared_ptr<FixedClock> clock_;
    std::unique_ptr<ScenarioJournal> journal_;
    std::unique_ptr<ScenarioInput> input_;
    std::unique_ptr<ScenarioEdit> edit_;
    std::map<std::string, nlohmann::json> memory_;  // remembered values by name
    DateTime clockBase_;
    double clockElapsed_ = 0;
    bool stopped_ = false;
};

ScenarioResult RunScenarioFile(const std::string& path, const ScenarioOptions& opts = {});
// `displayName` stands for the file: it is named in errors and its directory anchors "content".
ScenarioResult RunScenarioText(const std::string& text, const std::string& displayName,
                               const ScenarioOptions& opts = {});
ScenarioResult RunScenarioJson(const nlohmann::json& doc, const std::string& displayName,
                               const ScenarioOptions& opts = {});

}  // namespace vx
