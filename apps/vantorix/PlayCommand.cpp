#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "apps/vantorix/Autopilot.h"
#include "apps/vantorix/Commands.h"
#include "apps/vantorix/Narrator.h"
#include "game/menus/LevelSelection.h"
#include "platform/core/Core.h"
#include "platform/core/FixedClock.h"
#include "platform/core/Settings.h"
#include "platform/services/ServiceLog.h"

namespace vx {

namespace {

constexpr const char* kLevelScene = "0_InGame";
constexpr const char* kMenuScene = "0_MenuScene";
constexpr double kDefaultTimeLimit = 300;

struct PlayOptions {
    std::optional<int> level;  // none: from the start scene to the main menu
    bool services = false;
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
        if (a == "--services") {
            opts.services = true;
            continue;
        }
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

namespace {

// Tells each service request as it is made, and at the end the whole log when asked for.
class ServiceNarrator {
  public:
    ServiceNarrator(Engine& engine, Narrator& narrator) : engine_(engine), narrator_(narrator) {}
    void Poll() {
        const auto& all = engine_.system<ServiceLog>()->All();
        for (; seen_ < all.size(); ++seen_)
            narrator_.Say("service " + all[seen_].kind + ": " +
                          Narrator::OneLine(all[seen_].detail));
    }
    void PrintLog(std::ostream& out) const {
        out << "service log:\n";
        for (const auto& r : engine_.system<ServiceLog>()->All())
            out << "  " << r.kind << ": " << Narrator::OneLine(r.detail) << "\n";
    }

  private:
    Engine& engine_;
    Narrator& narrator_;
    size_t seen_ = 0;
};

// Runs the start scene (build index 0) until the main menu opens or the time runs out.
int PlayStartFlow(Engine& engine, const PlayOptions& opts, FixedClock& clock,
                  const DateTime& clockStart, std::ostream& out, std::ostream& err) {
    const BuildEntry* start = engine.FindScene(0);
    if (!start) {
        err << "play: the content at " << engine.contentDir() << " has no start scene\n";
        return 1;
    }
    Narrator narrator(engine, out);
    ServiceNarrator services(engine, narrator);
    if (!engine.LoadSceneNow(start->name)) {
        narrator.Poll();
        err << "play: the scene " << start->name << " could not be loaded\n";
        for (const auto& l : engine.log().Lines()) err << l << "\n";
        return 1;
    }
    narrator.Poll();
    services.Poll();
    const double frame = engine.frameTime();
    const auto frames = static_cast<long long>(std::ceil(opts.timeLimit / frame - 1e-9));
    double elapsed = 0;
    bool menu = false;
    for (long long f = 0; f < frames && !menu; ++f) {
        engine.Step();
        elapsed += frame;
        clock.Set(clockStart +
                  TimeSpan::FromSeconds(static_cast<int64_t>(std::floor(elapsed + 1e-9))));
        narrator.Poll();
        services.Poll();
        menu = engine.activeSceneName() == kMenuScene;
    }
    if (menu)
        narrator.Say(std::string("end: the main menu is open (scene ") + kMenuScene + ")");
    else
        narrator.Say("end: the time limit of " + Narrator::Number(opts.timeLimit) +
                     " s has run out");
    if (opts.services) services.PrintLog(out);
    return 0;
}

}  // namespace

// `vantorix play [--level N] [--seed S] [--time-limit SECONDS] [--prefs PATH] [--services]`:
// plays one level of the level scene headless at the fixed frame step and narrates it on `out`;
// without a level, runs the start scene until the main menu opens, telling every service
// request. --services prints the run's whole service log at the end.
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
    const uint32_t seed =
        opts.seed ? *opts.seed : static_cast<uint32_t>(engine.settings().GetInt("seed", 1));
    if (!opts.level) {
        out << "play from the start scene, seed " << seed << ", time limit "
            << Narrator::Number(opts.timeLimit) << " s\n";
        return PlayStartFlow(engine, opts, *clock, clockStart, out, err);
    }
    if (!engine.FindScene(kLevelScene)) {
        err << "play: the content at " << engine.contentDir() << " has no scene " << kLevelScene
            << "\n";
        for (const auto& l : engine.log().Lines()) err << l << "\n";
        return 1;
    }

    out << "play level " << *opts.level << ", seed " << seed << ", time limit "
        << Narrator::Number(opts.timeLimit) << " s\n";

    // Statics start afresh with the engine, so the selection is made after it is built.
    LevelSelection::selectedLevel = *opts.level;
    Narrator narrator(engine, out);
    ServiceNarrator services(engine, narrator);
    if (!engine.LoadSceneNow(kLevelScene)) {
        narrator.Poll();
        err << "play: the scene " << kLevelScene << " could not be loaded\n";
        for (const auto& l : engine.log().Lines()) err << l << "\n";
        return 1;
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
    if (opts.services) services.PrintLog(out);
    return 0;
}

}  // namespace vx
