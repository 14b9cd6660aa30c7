#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "apps/vantorix/Commands.h"
#include "apps/vantorix/GameWalk.h"
#include "apps/vantorix/LadderCommand.h"
#include "apps/vantorix/LevelPlay.h"
#include "apps/vantorix/Narrator.h"
#include "apps/vantorix/PlaySession.h"
#include "apps/vantorix/RunClock.h"
#include "platform/core/Core.h"
#include "platform/core/FixedClock.h"
#include "platform/core/Preferences.h"
#include "platform/core/Settings.h"
#include "platform/services/ServiceLog.h"

namespace vx {

namespace {

constexpr double kDefaultTimeLimit = 300;
constexpr int kDefaultWalkLevels = 2;
constexpr double kDefaultWalkTimeLimit = 900;
constexpr int kStartScene = 0;

struct PlayCommandOptions {
    // Without a level the run walks the game from the start scene.
    std::optional<int> level;
    int levels = kDefaultWalkLevels;
    bool levelsGiven = false;
    bool all = false;
    bool services = false;
    std::optional<uint32_t> seed;
    std::optional<double> timeLimit;
    std::string prefsPath;
};

// Returns 0 and fills `opts`, or 2 after telling `err` what is wrong.
int ParseOptions(const std::vector<std::string>& args, PlayCommandOptions& opts,
                 std::ostream& err) {
    std::set<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            err << "play: unexpected argument '" << a << "'\n";
            return 2;
        }
        if (!given.insert(a).second) {
            err << "play: " << a << " is given twice\n";
            return 2;
        }
        if (a == "--services") {
            opts.services = true;
            continue;
        }
        if (a == "--all") {
            opts.all = true;
            continue;
        }
        const bool known = a == "--level" || a == "--levels" || a == "--seed" ||
                           a == "--time-limit" || a == "--prefs";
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
            if (!PlaySession::ParseInt(v, 1, 20, n)) {
                err << "play: --level takes a level number from 1 to 20, got '" << v << "'\n";
                return 2;
            }
            opts.level = static_cast<int>(n);
        } else if (a == "--levels") {
            if (!PlaySession::ParseInt(v, 1, 19, n)) {
                err << "play: --levels takes how many levels to play, 1 to 19, got '" << v << "'\n";
                return 2;
            }
            opts.levels = static_cast<int>(n);
            opts.levelsGiven = true;
        } else if (a == "--seed") {
            if (!PlaySession::ParseInt(v, 0, 4294967295L, n)) {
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
    if (opts.all && (opts.level || opts.levelsGiven)) {
        err << "play: --all plays every level; it takes no --level or --levels\n";
        return 2;
    }
    if (opts.level && opts.levelsGiven) {
        err << "play: --levels bounds a walk from the start scene; --level starts one level\n";
        return 2;
    }
    return 0;
}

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

long long FramesIn(const Engine& engine, double seconds) {
    return static_cast<long long>(std::ceil(seconds / engine.frameTime() - 1e-9));
}

void TellLog(Engine& engine, std::ostream& err) {
    for (const auto& l : engine.log().Lines()) err << l << "\n";
}

// What starting noted (a settings file skipped, a damaged store set aside) is the player's to
// know, and so is a store that was asked for but cannot be had or did not take the run's progress.
class StoreReport {
  public:
    StoreReport(Engine& engine, const PlayCommandOptions& opts, std::ostream& err)
        : engine_(engine), err_(err), wantsStore_(!opts.prefsPath.empty()) {
        for (const auto& l : engine_.log().Lines()) err_ << l << "\n";
        // The run still plays, on a copy in memory, and says so first.
        if (wantsStore_ && !engine_.prefs().IsPersistent())
            err_ << "play: nothing this run does will be saved\n";
    }
    // kExitNotSaved, after saying why, when a chosen store did not take the run's progress.
    int Finish() {
        if (wantsStore_ && !(engine_.prefs().IsPersistent() && engine_.prefs().Flush())) {
            const std::string problem = engine_.prefs().Problem();
            err_ << "play: the progress of this run was not saved" << (problem.empty() ? "" : ": ")
                 << problem << "\n";
            return kExitNotSaved;
        }
        return kExitOk;
    }

  private:
    Engine& engine_;
    std::ostream& err_;
    bool wantsStore_;
};

// From the start scene through the menus into the levels and on, until `opts.levels` levels of
// the level scene have ended or the time limit has run out.
int Walk(const PlayCommandOptions& opts, std::ostream& out, std::ostream& err) {
    RunClock clock;
    Engine engine(clock.ConfigFor(opts.seed, opts.prefsPath));
    StoreReport store(engine, opts, err);
    const BuildEntry* start = engine.FindScene(kStartScene);
    if (!start) {
        err << "play: the content at " << engine.contentDir() << " has no start scene\n";
        TellLog(engine, err);
        return 1;
    }
    const std::string startScene = start->name;
    const double timeLimit = opts.timeLimit.value_or(kDefaultWalkTimeLimit);
    const uint32_t seed =
        opts.seed ? *opts.seed : static_cast<uint32_t>(engine.settings().GetInt("seed", 1));
    out << "play from the start scene " << startScene << " through " << opts.levels
        << (opts.levels == 1 ? " level" : " levels") << ", seed " << seed << ", time limit "
        << Narrator::Number(timeLimit) << " s\n";

    Narrator narrator(engine, out);
    ServiceNarrator services(engine, narrator);
    if (!engine.LoadSceneNow(startScene)) {
        narrator.Poll();
        err << "play: the scene " << startScene << " could not be loaded\n";
        TellLog(engine, err);
        return 1;
    }
    narrator.Poll();
    services.Poll();

    GameWalk walk(engine, narrator, opts.levels);
    const long long frames = FramesIn(engine, timeLimit);
    for (long long f = 0; f < frames && !walk.done(); ++f) {
        walk.BeforeStep();
        engine.Step();
        clock.Advance(engine.frameTime());
        narrator.Poll();
        services.Poll();
        walk.AfterStep();
    }
    if (walk.done())
        narrator.Say("end: " + std::to_string(walk.levelsPlayed()) +
                     (walk.levelsPlayed() == 1 ? " level has" : " levels have") + " ended");
    else
        narrator.Say("end: the time limit of " + Narrator::Number(timeLimit) +
                     " s has run out after " + std::to_string(walk.levelsPlayed()) + " of " +
                     std::to_string(opts.levels) + " levels");
    narrator.Summary();
    if (opts.services) services.PrintLog(out);
    return store.Finish();
}

}  // namespace

// `vantorix play [--level N | --levels K] [--seed S] [--time-limit SECONDS] [--prefs PATH]
// [--services]`:
// with --level, plays that level of the level scene (level 1: the tutorials, the second
// following the first) and the screens that end it; without, walks the game from the start
// scene through the menus and K levels (2 unless told). Headless at the fixed frame step,
// narrated on `out`, each service request told as it is made; --services prints the run's whole
// service log at the end.
int PlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    PlayCommandOptions opts;
    if (const int rc = ParseOptions(args, opts, err); rc != 0) return rc;
    if (opts.all)
        return PlayLadder({opts.seed, opts.timeLimit.value_or(kDefaultTimeLimit), opts.prefsPath},
                          out, err);
    if (!opts.level) return Walk(opts, out, err);

    RunClock clock;
    Engine engine(clock.ConfigFor(opts.seed, opts.prefsPath));
    StoreReport store(engine, opts, err);
    const char* const levelScene = LevelPlay::SceneFor(*opts.level);
    if (!engine.FindScene(levelScene)) {
        err << "play: the content at " << engine.contentDir() << " has no scene " << levelScene
            << "\n";
        TellLog(engine, err);
        return 1;
    }

    const double timeLimit = opts.timeLimit.value_or(kDefaultTimeLimit);
    const uint32_t seed =
        opts.seed ? *opts.seed : static_cast<uint32_t>(engine.settings().GetInt("seed", 1));
    out << "play level " << *opts.level << ", seed " << seed << ", time limit "
        << Narrator::Number(timeLimit) << " s\n";

    Narrator narrator(engine, out);
    ServiceNarrator services(engine, narrator);
    LevelPlay play(engine, clock, narrator);
    if (!play.Load(*opts.level)) {
        err << "play: the scene " << levelScene << " could not be loaded\n";
        TellLog(engine, err);
        return 1;
    }
    const long long frames = FramesIn(engine, timeLimit);
    for (long long f = 0; f < frames && !play.over(); ++f) play.Frame();
    if (narrator.levelEnded())
        narrator.Say("end: the level has ended (scene " + narrator.endScene() + ")");
    else
        narrator.Say("end: the time limit of " + Narrator::Number(timeLimit) + " s has run out");
    narrator.Summary();
    if (opts.services) services.PrintLog(out);
    return store.Finish();
}

}  // namespace vx
