#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "apps/vantorix/Autopilot.h"
#include "apps/vantorix/Commands.h"
#include "apps/vantorix/LevelRoad.h"
#include "apps/vantorix/Narrator.h"
#include "game/menus/LevelSelection.h"
#include "game/play/GameManager.h"
#include "game/play/TutorialScenes.h"
#include "platform/core/Core.h"
#include "platform/core/FixedClock.h"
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
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool known = a == "--level" || a == "--seed" || a == "--time-limit" || a == "--prefs";
        if (!known) {
            err << "play: unknown option '" << a << "'\n";
            return 2;
        }
        if (i + 1 >= args.size()) {
            err << "play: " << a << " needs a value\n";
            return 2;
        }
        const std::string& v = args[++i];
        long n = 0;
        if (a == "--level") {
            if (!ParseInt(v, 1, 20, n)) {
                err << "play: --level takes a level number from 1 to 20, got '" << v << "'\n";
                return 2;
            }
            opts.level = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!ParseInt(v, 0, 4294967295L, n)) {
                err << "play: --seed takes a whole number from 0 to 4294967295, got '" << v
                    << "'\n";
                return 2;
            }
            opts.seed = static_cast<uint32_t>(n);
        } else if (a == "--time-limit") {
            char* end = nullptr;
            const double t = std::strtod(v.c_str(), &end);
            if (v.empty() || *end != '\0' || !std::isfinite(t) || t <= 0 || t > 86400) {
                err << "play: --time-limit takes seconds of game time, above 0 and at most "
                       "86400, got '"
                    << v << "'\n";
                return 2;
            }
            opts.timeLimit = t;
        } else {
            if (v.empty()) {
                err << "play: --prefs needs a path\n";
                return 2;
            }
            opts.prefsPath = v;
        }
    }
    return 0;
}

}  // namespace

// `vantorix play [--level N] [--seed S] [--time-limit SECONDS] [--prefs PATH]`: plays one level
// of the level scene (level 1: the tutorials, the second following the first) headless at the
// fixed frame step, and the screens that end it, and narrates it on `out`.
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
    const bool tutorial = opts.level == 1;
    const char* const levelScene = tutorial ? TutorialScenes::kFirst : kLevelScene;
    if (!engine.FindScene(levelScene)) {
        err << "play: the content at " << engine.contentDir() << " has no scene " << levelScene
            << "\n";
        for (const auto& l : engine.log().Lines()) err << l << "\n";
        return 1;
    }

    const uint32_t seed =
        opts.seed ? *opts.seed : static_cast<uint32_t>(engine.settings().GetInt("seed", 1));
    out << "play level " << opts.level << ", seed " << seed << ", time limit "
        << Narrator::Number(opts.timeLimit) << " s\n";

    // Statics start afresh with the engine, so the selection is made after it is built.
    LevelSelection::selectedLevel = opts.level;
    GameManager::istutorial = tutorial;
    Narrator narrator(engine, out);
    if (!engine.LoadSceneNow(levelScene)) {
        narrator.Poll();
        err << "play: the scene " << levelScene << " could not be loaded\n";
        for (const auto& l : engine.log().Lines()) err << l << "\n";
        return 1;
    }
    narrator.Poll();

    Autopilot pilot(engine);
    LevelRoad road(engine);
    const double frame = engine.frameTime();
    const auto frames = static_cast<long long>(std::ceil(opts.timeLimit / frame - 1e-9));
    double elapsed = 0;
    for (long long f = 0; f < frames && !road.over(); ++f) {
        pilot.Tick();
        for (const auto& e : pilot.TakeEvents()) narrator.Say("player " + e);
        engine.Step();
        elapsed += frame;
        clock->Set(clockStart +
                   TimeSpan::FromSeconds(static_cast<int64_t>(std::floor(elapsed + 1e-9))));
        narrator.Poll();
        road.Follow();
    }
    if (narrator.levelEnded())
        narrator.Say("end: the level has ended (scene " + narrator.endScene() + ")");
    else
        narrator.Say("end: the time limit of " + Narrator::Number(opts.timeLimit) +
                     " s has run out");
    narrator.Summary();
    return 0;
}

}  // namespace vx
