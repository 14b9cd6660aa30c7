/*
 * Turns a scenario document into output lines and an exit code by replaying its steps against one
 * engine. The whole document is parsed and checked first. Only then is an engine built, its
 * settings gathered from the steps beforehand, and the steps run in order until one of them stops
 * the run. Steps share the engine, the clock, the remembered values and the result being built up.
 * Frames are stepped through one function, also when input steps ask for them, so the clock keeps
 * pace with the game. The entry points at the end feed in a file, a text or parsed JSON.
 */
#include "platform/scenario/ScenarioRunner.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <sstream>

#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/FixedClock.h"
#include "platform/core/InputFile.h"
#include "platform/core/Preferences.h"
#include "platform/core/Reflection.h"
#include "platform/scenario/ObjectPath.h"
#include "platform/scenario/ScenarioEdit.h"
#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/ScenarioInput.h"
#include "platform/scenario/ScenarioJournal.h"
#include "platform/scenario/ScenarioLimits.h"
#include "platform/scenario/ScenarioStep.h"
#include "platform/scenario/SchemaCheck.h"
#include "platform/services/Services.h"
#include "platform/services/WebClient.h"

namespace vx {

namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// A result starts at 0 and a later code overwrites an earlier one: a failed expect (1) followed by
// a store that cannot be flushed (3) ends as 3.
constexpr int kExitFailed = 1;
constexpr int kExitMalformed = 2;
constexpr int kExitNotSaved = 3;
// Sums of 1/60 land a hair below whole seconds.
constexpr double kTimeEpsilon = 1e-7;

// At most, for the run's limit: what a step may make the runner step.
double AskedSeconds(const ScenarioStep& s) {
    // Taken from a default config because no engine exists while the document is being checked;
    // Run leaves the frame time at that default too.
    const double frame = EngineConfig{}.frameTime;
    switch (s.kind) {
        case ScenarioStep::Kind::Advance:
            return s.frames >= 0 ? static_cast<double>(s.frames) * frame : s.seconds;
        case ScenarioStep::Kind::Until:
            return s.timeout;
        case ScenarioStep::Kind::Drag:
            // The finger going down and coming up take a frame each besides the moves: 10 moves
            // ask for 12 frames, 0.2 s at 1/60 s a frame.
            return static_cast<double>(s.frames + 2) * frame;
        default:
            // Other kinds add nothing to the sum, even those that step frames, such as a tap or
            // the back key.
            return 0;
    }
}

DateTime DefaultClockStart() {
    // Dereferencing the optional is fine here because the first of January is a valid date.
    return *DateTime::FromFields(2024, 1, 1);
}

// A file name, a parse error quoting the file's bytes or a game text need not be UTF-8; the line
// shows such bytes as U+FFFD rather than failing.
std::string LineText(const ojson& line) {
    // Indent -1 keeps the object on a single line, and ordered_json keeps the members in the order
    // they were added, so the lines of two runs can be compared as text.
    return line.dump(-1, ' ', false, ojson::error_handler_t::replace);
}

// A file that cannot be read or is not JSON, before any engine exists.
ScenarioResult MalformedFile(const ContentError& e) {
    // Gives the same line as Malformed with a null step, but needs no runner.
    ScenarioResult r;
    r.exitCode = kExitMalformed;
    r.lines.push_back(
        LineText({{"file", e.file()}, {"pointer", e.pointer()}, {"error", e.detail()}}));
    return r;
}

}  // namespace

ScenarioRunner::ScenarioRunner(json doc, std::string displayName, ScenarioOptions opts)
    : doc_(std::move(doc)), file_(std::move(displayName)), opts_(std::move(opts)) {}

// Defined here, where the types behind the unique_ptr members are complete; the header only
// declares them.
ScenarioRunner::~ScenarioRunner() = default;

void ScenarioRunner::Emit(const ojson& line) {
    result_.lines.push_back(LineText(line));
}

// Pass a null step when the document itself did not parse, and the line then has no "step". During
// a run this replaces an exit code left by an earlier failed expect and ends the step loop.
void ScenarioRunner::Malformed(const ContentError& e, const ScenarioStep* step) {
    ojson line;
    if (step) line["step"] = step->index;
    line["file"] = e.file();
    line["pointer"] = e.pointer();
    line["error"] = e.detail();
    Emit(line);
    result_.exitCode = kExitMalformed;
    stopped_ = true;
}

void ScenarioRunner::Fail(const ScenarioStep& step, const std::string& what) {
    Emit({{"step", step.index}, {"error", what}});
    result_.exitCode = kExitFailed;
    stopped_ = true;
}

std::vector<ScenarioStep> ScenarioRunner::ParseDocument(const json& doc, const SchemaCheck& check) {
    // Must come before the lookups below: operator[] on a const json has no defined result for a
    // missing key, and "steps" is read without a contains() test.
    check.Members(doc, "", {"steps"}, {"description", "seed", "content"});
    if (doc.contains("description")) check.String(doc["description"], "/description", "a string");
    // The range is what lets Run read the seed as a uint32_t without losing bits.
    if (doc.contains("seed"))
        check.Whole(doc["seed"], "/seed", 0, std::numeric_limits<uint32_t>::max());
    if (doc.contains("content")) check.String(doc["content"], "/content", "a directory");
    const json& list = doc["steps"];
    if (!list.is_array()) check.Expected("/steps", "an array of steps", list);

    // Points at the first step over the limit: with a limit of 10000 that is /steps/10000, the
    // 10001st element.
    if (list.size() > ScenarioLimits::kMaxSteps)
        check.Fail("/steps/" + std::to_string(ScenarioLimits::kMaxSteps),
                   "more than " + std::to_string(ScenarioLimits::kMaxSteps) + " steps");

    std::vector<ScenarioStep> steps;
    std::set<std::string> remembered;  // by the steps so far
    bool running = false;              // a step that needs the engine has come
    double asked = 0;                  // seconds of game time the steps so far may take
    for (size_t i = 0; i < list.size(); ++i) {
        steps.push_back(ScenarioStep::Parse(list[i], check, i));
        const ScenarioStep& s = steps.back();
        asked += AskedSeconds(s);
        // Reaching the limit exactly is allowed. With 86400 s, 24 advances of 3600 s pass and a
        // 25th is reported at its own pointer. An until counts with its full timeout, although it
        // may end sooner.
        if (asked > static_cast<double>(ScenarioLimits::kMaxRunSeconds))
            check.Fail(s.pointer, "the steps up to here take more than " +
                                      json(ScenarioLimits::kMaxRunSeconds).dump() +
                                      " seconds of game time together");
        // Run applies every settings step before it builds the engine, so one placed after a load
        // would act earlier than its position says.
        if (s.kind == ScenarioStep::Kind::Settings && running)
            check.Fail(s.pointer + "/settings",
                       "settings apply when the engine starts: move this step before the first "
                       "step that is not prefs, statics, settings, clock or web");
        // Lets Expected look the name up with at(): the remembering step comes earlier, and had it
        // failed the run would have ended there.
        if (!s.remembered.empty() && !remembered.count(s.remembered))
            check.Fail(s.pointer + "/" + SchemaCheck::Token(s.name) + "/remembered",
                       "no earlier step remembers a value as \"" + s.remembered + "\"");
        // A name may be used again; at run time the later value replaces the earlier one.
        if (s.kind == ScenarioStep::Kind::Remember) remembered.insert(s.as);
        if (!s.IsSetUp()) running = true;
    }
    return steps;
}

ScenarioResult ScenarioRunner::Run() {
    // Starting from a fresh result and flag lets the same runner run more than once.
    result_ = {};
    stopped_ = false;
    SchemaCheck check(file_);
    std::vector<ScenarioStep> steps;
    try {
        steps = ParseDocument(doc_, check);
    } catch (const ContentError& e) {
        Malformed(e, nullptr);
        return result_;
    }

    EngineConfig config;
    if (!opts_.prefsPath.empty()) {
        config.prefsPath = opts_.prefsPath;
        config.prefsInMemory = false;
    }
    if (!opts_.contentDir.empty()) {
        config.contentDir = opts_.contentDir;
    } else if (doc_.contains("content")) {
        std::filesystem::path dir = doc_["content"].get<std::string>();
        // Anchored at the scenario's directory, not the working directory: for "levels/a.json",
        // "../content" becomes "content" once normalized. A directory from the options is used as
        // given.
        if (dir.is_relative()) dir = std::filesystem::path(file_).parent_path() / dir;
        config.contentDir = dir.lexically_normal().string();
    }
    // Tests whether a seed was given, not its value, so a seed of 0 in the options still wins over
    // the document's.
    if (opts_.seed)
        config.seed = opts_.seed;
    else if (doc_.contains("seed"))
        config.seed = doc_["seed"].get<uint32_t>();
    // When two settings steps name the same key, the later one wins.
    for (const ScenarioStep& s : steps)
        if (s.kind == ScenarioStep::Kind::Settings)
            for (auto it = s.body.begin(); it != s.body.end(); ++it)
                config.settingsOverrides[it.key()] = *it;
    clockBase_ = DefaultClockStart();
    clockElapsed_ = 0;
    // The engine's config and the runner share this one clock object, so each Set in StepFrame or
    // SetUp changes the time the engine was given.
    clock_ = std::make_shared<FixedClock>(clockBase_);
    config.clock = clock_;

    Engine engine(config);
    // Borrowed from the local above, so it is set back to null before each return that follows.
    engine_ = &engine;
    // A run against a chosen store that it cannot own (another run has it, it is not a store,
    // read-only) would pass while storing nothing: it does not start.
    if (!config.prefsInMemory && !engine.prefs().IsPersistent()) {
        StoreFailed("cannot be used: " + engine.prefs().Problem());
        engine_ = nullptr;
        return result_;
    }
    journal_ = std::make_unique<ScenarioJournal>(engine);
    // Input steps that need frames get them through StepFrame; stepping the engine directly would
    // leave the clock behind.
    input_ = std::make_unique<ScenarioInput>(engine, [this] { StepFrame(); });
    edit_ = std::make_unique<ScenarioEdit>(engine, file_);
    memory_.clear();
    for (const ScenarioStep& s : steps) {
        // The specific handlers come before the general one. A ContentError ends the run with code
        // 2 even after earlier steps have run; the others end it with 1.
        try {
            Execute(s);
        } catch (const ContentError& e) {
            Malformed(e, &s);
        } catch (const ScenarioError& e) {
            Fail(s, e.what());
        } catch (const std::exception& e) {
            Fail(s, std::string("the step threw: ") + e.what());
        }
        // A failed expect does not set the flag, so it still reaches EndStep and the next step. A
        // step that stops the run skips EndStep.
        if (stopped_) break;
        journal_->EndStep();
    }
    // These three were built on the engine and are dropped, newest first, while it still exists.
    edit_.reset();
    input_.reset();
    journal_.reset();
    // Flushes after a stopped or failed run as well, so changes made before the failure are kept.
    if (!config.prefsInMemory && !engine.prefs().Flush())
        StoreFailed("did not take the run's changes: " + engine.prefs().Problem());
    engine_ = nullptr;
    return result_;
}

// Does not set stopped_: it is called before the step loop starts or after it has ended.
void ScenarioRunner::StoreFailed(const std::string& what) {
    Emit({{"file", file_}, {"error", "the store " + opts_.prefsPath + " " + what}});
    result_.exitCode = kExitNotSaved;
}

// Moves the clock before the engine steps, so game code sees the new time within the frame. The
// time is worked out from the base and the total elapsed, which keeps fractions from being lost:
// after 59 frames of 1/60 s the clock still shows second 0, and the 60th frame runs at second 1.
void ScenarioRunner::StepFrame() {
    clockElapsed_ += engine_->frameTime();
    clock_->Set(clockBase_ + TimeSpan::FromSeconds(
                                 static_cast<int64_t>(std::floor(clockElapsed_ + kTimeEpsilon))));
    engine_->Step(1);
}

void ScenarioRunner::Execute(const ScenarioStep& step) {
    using Kind = ScenarioStep::Kind;
    switch (step.kind) {
        case Kind::Prefs:
        case Kind::Statics:
        case Kind::Settings:
        case Kind::Clock:
        case Kind::Web:
            SetUp(step);
            break;
        case Kind::Load:
            Load(step);
            break;
        case Kind::Advance:
            // A negative frame count marks an advance given in seconds.
            if (step.frames >= 0) {
                for (int64_t i = 0; i < step.frames; ++i) StepFrame();
            } else {
                double elapsed = 0;
                // Rounds up to whole frames: at 1/60 s, 2.5 s takes 150 frames and 0.01 s takes
                // one. Without the epsilon, a sum just short of the goal would cost an extra
                // frame.
                while (elapsed < step.seconds - kTimeEpsilon) {
                    StepFrame();
                    elapsed += engine_->frameTime();
                }
            }
            break;
        case Kind::Until:
            Until(step);
            break;
        case Kind::Call:
            Call(step);
            break;
        case Kind::Print: {
            ojson line;
            line["step"] = step.index;
            line["print"] = step.query->source();
            // If the query does not resolve, this throws before Emit, and the step yields an error
            // line in place of a print line.
            line["value"] = step.query->Evaluate(*engine_, *journal_);
            Emit(line);
            break;
        }
        case Kind::Expect:
            Compare(step);
            break;
        case Kind::Remember:
            memory_[step.as] = step.query->Evaluate(*engine_, *journal_);
            break;
        case Kind::Set:
        case Kind::SetActive:
        case Kind::Move:
        case Kind::Destroy:
        case Kind::Instantiate:
        case Kind::TimeScale:
            edit_->Execute(step);
            break;
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::Touch:
        case Kind::Drag:
        case Kind::MouseMove:
        case Kind::Back:
        case Kind::Press:
        case Kind::Release:
        case Kind::Click:
            input_->Execute(step);
            break;
    }
}

void ScenarioRunner::SetUp(const ScenarioStep& step) {
    using Kind = ScenarioStep::Kind;
    using Type = ScenarioStep::PrefWrite::Type;
    if (step.kind == Kind::Prefs) {
        Preferences& prefs = engine_->prefs();
        for (const auto& w : step.prefs) {
            switch (w.type) {
                case Type::Int:
                    prefs.SetInt(w.key, w.value.get<int>());
                    break;
                case Type::Float:
                    prefs.SetFloat(w.key, w.value.get<float>());
                    break;
                case Type::String:
                    prefs.SetString(w.key, w.value.get<std::string>());
                    break;
                case Type::Delete:
                    prefs.DeleteKey(w.key);
                    break;
            }
        }
    } else if (step.kind == Kind::Statics) {
        for (auto it = step.body.begin(); it != step.body.end(); ++it)
            edit_->SetStatic(it.key(), *it,
                             step.pointer + "/statics/" + SchemaCheck::Token(it.key()));
    } else if (step.kind == Kind::Clock) {
        // Restarting the elapsed time drops any part of a second already run, so the next tick
        // comes a full second after this step.
        clockBase_ = step.clock;
        clockElapsed_ = 0;
        clock_->Set(clockBase_);
    } else if (step.kind == Kind::Web) {
        const ScenarioStep::WebAnswer& w = step.web;
        WebClient::CannedAnswer answer;
        answer.status = w.status;
        answer.body = w.body;
        answer.error = w.error;
        answer.frames = static_cast<int>(w.frames);
        answer.hangs = w.hangs;
        Services::Of(*engine_).web().SetCannedAnswer(w.url, std::move(answer));
    }
    // Settings were applied when the engine was built.
}

void ScenarioRunner::Load(const ScenarioStep& step) {
    // A negative index means the scene was given by name.
    const BuildEntry* entry =
        step.sceneIndex >= 0 ? engine_->FindScene(step.sceneIndex) : engine_->FindScene(step.scene);
    if (!entry) {
        if (step.sceneIndex >= 0)
            throw ScenarioError("no scene at build index " + std::to_string(step.sceneIndex) +
                                " (the build list has " +
                                std::to_string(engine_->buildList().size()) + ")");
        throw ScenarioError("no scene '" + step.scene + "' in the build list");
    }
    // Uses the entry's own name, which can differ from what the step wrote when that was an alias.
    if (!engine_->LoadSceneNow(entry->name)) {
        const auto& lines = engine_->log().Lines();
        // The newest log line stands in as the reason for the failure, with a plain message when
        // the log is empty.
        throw ScenarioError(lines.empty() ? "scene '" + entry->name + "' did not load"
                                          : lines.back());
    }
}

json ScenarioRunner::Expected(const ScenarioStep& step) const {
    if (step.remembered.empty()) return step.value;
    const json& kept = memory_.at(step.remembered);
    const bool number = kept.is_number();
    // Only an offset or an ordering needs a number; a remembered string or array can still be
    // tested with == or contains.
    if ((step.plus != 0 || Comparison::IsOrdering(step.op)) && !number)
        throw ScenarioError("the value remembered as \"" + step.remembered + "\" is " +
                            kept.dump() + ", not a number");
    // Returned untouched, so a large integer does not pass through a double.
    if (step.plus == 0) return kept;
    const double sum = kept.get<double>() + step.plus;
    // Whole numbers stay whole (while a double holds them exactly), so a failure line reads as
    // the file does.
    if (kept.is_number_integer() && std::trunc(step.plus) == step.plus && std::fabs(sum) < 9e15)
        return static_cast<int64_t>(sum);
    return sum;
}

// A mismatch sets the exit code but not stopped_, so later steps still run. A query that does not
// resolve throws and ends the run.
void ScenarioRunner::Compare(const ScenarioStep& step) {
    const json expected = Expected(step);
    const json actual = step.query->Evaluate(*engine_, *journal_);
    if (Comparison::Holds(actual, step.op, expected, step.tolerance)) return;
    ojson line;
    line["step"] = step.index;
    line["expect"] = step.query->source();
    line["op"] = Comparison::Name(step.op);
    if (!step.remembered.empty()) line["remembered"] = step.remembered;
    line["expected"] = expected;
    line["actual"] = actual;
    Emit(line);
    result_.exitCode = kExitFailed;
}

void ScenarioRunner::Until(const ScenarioStep& step) {
    // Worked out once, before any waiting, so the target stays fixed while frames pass.
    const json expected = Expected(step);
    double waited = 0;
    for (;;) {
        json actual;
        // Fresh for each check, so a timeout reports the last check and not an earlier failure.
        std::string problem;
        try {
            actual = step.query->Evaluate(*engine_, *journal_);
            if (Comparison::Holds(actual, step.op, expected, step.tolerance)) return;
        } catch (const ScenarioError& e) {
            problem = e.what();
        }
        // Comes after the check, so the state left by the last frame is still tested. A timeout of
        // 0 checks once and steps nothing; 1 s at 1/60 s allows 60 frames and 61 checks.
        if (waited >= step.timeout - kTimeEpsilon) {
            std::ostringstream limit;
            limit << "not reached within " << step.timeout << " s";
            ojson line;
            line["step"] = step.index;
            line["until"] = step.query->source();
            line["op"] = Comparison::Name(step.op);
            if (!step.remembered.empty()) line["remembered"] = step.remembered;
            line["expected"] = expected;
            if (problem.empty())
                line["actual"] = actual;
            else
                limit << ": " << problem;
            line["error"] = limit.str();
            Emit(line);
            result_.exitCode = kExitFailed;
            // Unlike a failed expect this ends the run, since later steps would start from a state
            // that was never reached.
            stopped_ = true;
            return;
        }
        StepFrame();
        waited += engine_->frameTime();
    }
}

void ScenarioRunner::Call(const ScenarioStep& step) {
    GameObject* g = ObjectPath::Require(*engine_, step.object);
    Component* target = nullptr;
    if (!step.component.empty()) {
        // A named component must have the operation itself; the object's other components are not
        // tried.
        target = ObjectPath::RequireComponent(g, step.component);
        if (!target->type().FindMethod(step.method))
            throw ScenarioError(step.component + " has no operation '" + step.method + "'");
    } else {
        for (const auto& c : g->components())
            if (!target && c->type().FindMethod(step.method)) target = c.get();
        if (!target)
            throw ScenarioError("no component of " + step.object + " has an operation '" +
                                step.method + "'");
    }
    Arg arg;
    if (!step.arg.is_null()) {
        try {
            arg = ArgFromJson(step.arg, edit_->Context(), step.pointer + "/call/arg");
        } catch (const ContentError& e) {
            // Rethrown as a ScenarioError so that a bad argument ends the run with code 1 and a
            // step line, not as a malformed file with code 2.
            throw ScenarioError(e.detail());
        }
    }
    target->CallMethod(step.method, arg);
}

// ---------------------------------------------------------------- entry points

ScenarioResult RunScenarioJson(const json& doc, const std::string& displayName,
                               const ScenarioOptions& opts) {
    return ScenarioRunner(doc, displayName, opts).Run();
}

ScenarioResult RunScenarioText(const std::string& text, const std::string& displayName,
                               const ScenarioOptions& opts) {
    json doc;
    try {
        doc = InputFile::ParseJson(text, displayName, "expected JSON");
    } catch (const ContentError& e) {
        return MalformedFile(e);
    }
    return RunScenarioJson(doc, displayName, opts);
}

ScenarioResult RunScenarioFile(const std::string& path, const ScenarioOptions& opts) {
    std::string text;
    try {
        // The path is also the display name, so errors name it and a relative "content" resolves
        // beside the file.
        text = InputFile::ReadText(path, path);
    } catch (const ContentError& e) {
        return MalformedFile(e);
    }
    return RunScenarioText(text, path, opts);
}

}  // namespace vx
