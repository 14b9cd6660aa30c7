#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "apps/vantorix/Autopilot.h"
#include "apps/vantorix/CommandLine.h"
#include "apps/vantorix/Commands.h"
#include "apps/vantorix/Narrator.h"
#include "game/menus/LevelSelection.h"
#include "platform/core/Core.h"
#include "platform/core/FixedClock.h"
#include "platform/core/Preferences.h"
#include "platform/core/Settings.h"

namespace vx {

namespace {

constexpr const char* kLevelScene = "0_InGame";
constexpr int kDefaultLevel = 2;
constexpr double kDefaultTimeLimit = 300;

struct PlayOptions {
    int level = kDefaultLevel;
    std::optional<uint32_t> seed;
    double timeLimit = kDefaultTimeLimit;
    std::string prefsPath;
};

bool ParseInt(const std::string& s, long min, long max, long& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

// Returns 0 and fills `opts`, or 2 after telling `err` what is wrong.
int ParseOptions(const std::vector<std::string>& args, PlayOptions& opts, std::ostream& err) {
    const CommandLine line = CommandLine::Parse("play", args,
                                                {{"--level", "a value"},
                                                 {"--seed", "a value"},
                                                 {"--time-limit", "a value"},
                                                 {"--prefs", "a path"}});
    if (!line.error().empty()) {
        err << line.error() << "\n";
        return kExitUsage;
    }
    if (!line.words().empty()) {
        err << "play: unexpected argument '" << line.words()[0] << "'\n";
        return kExitUsage;
    }
    long n = 0;
    if (const std::string* v = line.Value("--level")) {
        if (!ParseInt(*v, 1, 20, n)) {
            err << "play: --level takes a level number from 1 to 20, got '" << *v << "'\n";
            return kExitUsage;
        }
        opts.level = static_cast<int>(n);
    }
    if (const std::string* v = line.Value("--seed")) {
        if (!ParseInt(*v, 0, 4294967295L, n)) {
            err << "play: --seed takes a whole number from 0 to 4294967295, got '" << *v << "'\n";
            return kExitUsage;
        }
        opts.seed = static_cast<uint32_t>(n);
    }
    if (const std::string* v = line.Value("--time-limit")) {
        char* end = nullptr;
        const double t = std::strtod(v->c_str(), &end);
        if (*end != '\0' || !std::isfinite(t) || t <= 0 || t > 86400) {
            err << "play: --time-limit takes seconds of game time, above 0 and at most 86400, got '"
                << *v << "'\n";
            return kExitUsage;
        }
        opts.timeLimit = t;
    }
    if (const std::string* v = line.Value("--prefs")) opts.prefsPath = *v;
    return kExitOk;
}

}  // namespace

// `vantorix play [--level N] [--seed S] [--time-limit SECONDS] [--prefs PATH]`: plays one level
// of the level scene headless at the fixed frame step and narrates it on `out`.
int PlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    PlayOptions opts;
    if (const int rc = ParseOptions(args, opts, err); rc != 0) return rc;

    EngineConfig cfg;
    cfg.seed = opts.seed;
    if (!opts.prefsPath.empty()) {
        cfg.prefsPath = opts.prefsPath;
        cfg.prefsInMemory = false;
    }
    // Game time drives the clock too, so that nothing in a run reads the wall clock.
    const DateTime clockStart = *DateTime::FromFields(2024, 1, 1);
    auto clock = std::make_shared<FixedClock>(clockStart);
    cfg.clock = clock;
    Engine engine(cfg);
    // What starting noted (a settings file skipped, a damaged store set aside) is the player's to
    // know; later lines only show when the run fails.
    size_t shown = 0;
    auto showLog = [&] {
        const auto& lines = engine.log().Lines();
        for (; shown < lines.size(); ++shown) err << lines[shown] << "\n";
    };
    showLog();
    // A store that was asked for but cannot be had (in use by another run, read-only, not a
    // store): the run still plays, on a copy in memory, and says so first.
    const bool wantsStore = !opts.prefsPath.empty();
    if (wantsStore && !engine.prefs().IsPersistent())
        err << "play: nothing this run does will be saved\n";
    if (!engine.FindScene(kLevelScene)) {
        err << "play: the content at " << engine.contentDir() << " has no scene " << kLevelScene
            << "\n";
        showLog();
        return kExitFailed;
    }

    const uint32_t seed =
        opts.seed ? *opts.seed : static_cast<uint32_t>(engine.settings().GetInt("seed", 1));
    out << "play level " << opts.level << ", seed " << seed << ", time limit "
        << Narrator::Number(opts.timeLimit) << " s\n";

    // Statics start afresh with the engine, so the selection is made after it is built.
    LevelSelection::selectedLevel = opts.level;
    Narrator narrator(engine, out);
    if (!engine.LoadSceneNow(kLevelScene)) {
        narrator.Poll();
        err << "play: the scene " << kLevelScene << " could not be loaded\n";
        showLog();
        return kExitFailed;
    }
    narrator.Poll();

    Autopilot pilot(engine);
    const double frame = engine.frameTime();
    const auto frames = static_cast<long long>(std::ceil(opts.timeLimit / frame - 1e-9));
    double elapsed = 0;
    for (long long f = 0; f < frames && !narrator.levelEnded(); ++f) {
        pilot.Tick();
        for (const auto& e : pilot.TakeEvents()) narrator.Say("player " + e);
        engine.Step();
        elapsed += frame;
        clock->Set(clockStart +
                   TimeSpan::FromSeconds(static_cast<int64_t>(std::floor(elapsed + 1e-9))));
        narrator.Poll();
    }
    if (narrator.levelEnded())
        narrator.Say("end: the level has ended (scene " + narrator.endScene() + ")");
    else
        narrator.Say("end: the time limit of " + Narrator::Number(opts.timeLimit) +
                     " s has run out");
    narrator.Summary();
    if (wantsStore && !(engine.prefs().IsPersistent() && engine.prefs().Flush())) {
        const std::string problem = engine.prefs().Problem();
        err << "play: the progress of this run was not saved" << (problem.empty() ? "" : ": ")
            << problem << "\n";
        return kExitNotSaved;
    }
    return kExitOk;
}

}  // namespace vx
