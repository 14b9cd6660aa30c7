#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "apps/vantorix/Autopilot.h"
#include "apps/vantorix/Commands.h"
#include "apps/vantorix/Narrator.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/core/FixedClock.h"
#include "platform/core/Settings.h"

namespace vx {

namespace {

constexpr const char* kLevelScene = "0_InGame";
constexpr int kDefaultLevel = 2;
constexpr int kLastLevel = 20;
constexpr double kDefaultTimeLimit = 300;
// The player figure's death pose: the defeat sequence has begun.
constexpr int kDeathPose = 27;

struct PlayOptions {
    int level = kDefaultLevel;
    bool all = false;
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
    bool levelGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--all") {
            opts.all = true;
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
            levelGiven = true;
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
    if (opts.all && levelGiven) {
        err << "play: --all plays every level; it takes no --level\n";
        return 2;
    }
    return 0;
}

// The run's game time drives the clock too, so that nothing in a run reads the wall clock.
class RunClock {
  public:
    RunClock()
        : start_(*DateTime::FromFields(2024, 1, 1)), clock_(std::make_shared<FixedClock>(start_)) {}
    std::shared_ptr<FixedClock> clock() const { return clock_; }
    void Advance(double seconds) {
        elapsed_ += seconds;
        clock_->Set(start_ +
                    TimeSpan::FromSeconds(static_cast<int64_t>(std::floor(elapsed_ + 1e-9))));
    }

  private:
    DateTime start_;
    std::shared_ptr<FixedClock> clock_;
    double elapsed_ = 0;
};

// Plays frames with the pilot at the engine's fixed step until `ended` holds or `seconds` of game
// time have gone. `decided` takes the pilot's choices of each frame before it is stepped, `stepped`
// runs after.
void Fly(Engine& engine, RunClock& clock, Autopilot& pilot, double seconds,
         const std::function<bool()>& ended,
         const std::function<void(const std::vector<std::string>&)>& decided,
         const std::function<void()>& stepped) {
    const double frame = engine.frameTime();
    const auto frames = static_cast<long long>(std::ceil(seconds / frame - 1e-9));
    for (long long f = 0; f < frames && !ended(); ++f) {
        pilot.Tick();
        decided(pilot.TakeEvents());
        engine.Step();
        clock.Advance(frame);
        stepped();
    }
}

EngineConfig ConfigFor(const PlayOptions& opts, const RunClock& clock) {
    EngineConfig cfg;
    cfg.seed = opts.seed;
    if (!opts.prefsPath.empty()) {
        cfg.prefsPath = opts.prefsPath;
        cfg.prefsInMemory = false;
    }
    cfg.clock = clock.clock();
    return cfg;
}

// 1 after telling `err`, when the content has no level scene.
int MissingScene(Engine& engine, std::ostream& err) {
    err << "play: the content at " << engine.contentDir() << " has no scene " << kLevelScene
        << "\n";
    for (const auto& l : engine.log().Lines()) err << l << "\n";
    return 1;
}

int SceneFailed(Engine& engine, std::ostream& err) {
    err << "play: the scene " << kLevelScene << " could not be loaded\n";
    for (const auto& l : engine.log().Lines()) err << l << "\n";
    return 1;
}

uint32_t SeedOf(const PlayOptions& opts, Engine& engine) {
    return opts.seed ? *opts.seed : static_cast<uint32_t>(engine.settings().GetInt("seed", 1));
}

// ---------------------------------------------------------------- the whole ladder

// One level of the ladder as it went.
struct Rung {
    int level = 0;
    enum class Result { Won, Lost, TimedOut, Locked, NoRoot } result = Result::Locked;
    double time = 0;  // seconds from the level's load to its outcome (to its end when none)
    int kills = 0, headShots = 0;
    float health = 0;  // when the outcome was decided
};

const char* ResultText(Rung::Result r) {
    switch (r) {
        case Rung::Result::Won:
            return "won";
        case Rung::Result::Lost:
            return "lost";
        case Rung::Result::TimedOut:
            return "timed out";
        case Rung::Result::Locked:
            return "locked";
        case Rung::Result::NoRoot:
            return "skipped";
    }
    return "";
}

bool Played(const Rung& r) {
    return r.result == Rung::Result::Won || r.result == Rung::Result::Lost ||
           r.result == Rung::Result::TimedOut;
}

std::string Fixed(double v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string SummaryLine(const Rung& r) {
    const std::string head = "level " + std::to_string(r.level) + ": ";
    switch (r.result) {
        case Rung::Result::NoRoot:
            return head +
                   "no root in the level scene (it is played in the tutorial scene), skipped";
        case Rung::Result::Locked:
            return head + "locked, not played";
        default:
            break;
    }
    const std::string how = r.result == Rung::Result::Won    ? "won in "
                            : r.result == Rung::Result::Lost ? "lost after "
                                                             : "timed out after ";
    return head + how + Fixed(r.time, 2) + " s, " + std::to_string(r.kills) + " kills, " +
           std::to_string(r.headShots) + " head shots, health " + Narrator::Number(r.health);
}

std::string Pad(const std::string& s, size_t width, bool right) {
    if (s.size() >= width) return s;
    const std::string fill(width - s.size(), ' ');
    return right ? fill + s : s + fill;
}

void PrintTable(const std::vector<Rung>& rungs, std::ostream& out) {
    out << "level  result     time (s)  kills  head shots  health\n";
    for (const Rung& r : rungs) {
        const bool played = Played(r);
        out << Pad(std::to_string(r.level), 5, true) << "  " << Pad(ResultText(r.result), 9, false)
            << "  " << Pad(played ? Fixed(r.time, 2) : "-", 8, true) << "  "
            << Pad(played ? std::to_string(r.kills) : "-", 5, true) << "  "
            << Pad(played ? std::to_string(r.headShots) : "-", 10, true) << "  "
            << Pad(played ? Narrator::Number(r.health) : "-", 6, true) << "\n";
    }
}

// Plays level `n` from its load to its result scene, or until `seconds` have gone.
Rung PlayRung(Engine& engine, RunClock& clock, int n, double seconds) {
    Rung r;
    r.level = n;
    const double start = engine.unscaledTime();
    bool decided = false;
    auto decide = [&] {
        GameManager* gm = GameManager::_instance.get();
        if (decided || !gm) return;
        r.health = gm->playerHealth;
        auto* figure = gm->mainPlayer ? gm->mainPlayer->GetComponent<Animator>() : nullptr;
        const bool dead =
            gm->playerHealth <= 0 || (figure && figure->GetInteger("playerCount") == kDeathPose);
        if (!GameManager::isLevelComplete && !dead) return;
        decided = true;
        r.time = engine.unscaledTime() - start;
        r.result = GameManager::isLevelComplete ? Rung::Result::Won : Rung::Result::Lost;
    };
    Autopilot pilot(engine);
    decide();
    Fly(
        engine, clock, pilot, seconds, [&] { return engine.activeSceneName() != kLevelScene; },
        [](const std::vector<std::string>&) {}, decide);
    if (!decided) {
        r.result = Rung::Result::TimedOut;
        r.time = engine.unscaledTime() - start;
    }
    r.kills = GameManager::enemiesKilled;
    r.headShots = GameManager::headShot;
    return r;
}

// `vantorix play --all`: every level in order on one store, as far as the unlocks allow.
int PlayLadder(const PlayOptions& opts, std::ostream& out, std::ostream& err) {
    RunClock clock;
    Engine engine(ConfigFor(opts, clock));
    if (!engine.FindScene(kLevelScene)) return MissingScene(engine, err);

    // Level 1 counts when the level scene holds a root for it.
    LevelSelection::selectedLevel = 1;
    if (!engine.LoadSceneNow(kLevelScene)) return SceneFailed(engine, err);
    const GameManager* gm = GameManager::_instance ? GameManager::_instance.get()
                                                   : engine.FindObjectOfType<GameManager>();
    const int first = gm && gm->ActiveLevelRoot() ? 1 : kDefaultLevel;

    out << "play levels " << first << " to " << kLastLevel << ", seed " << SeedOf(opts, engine)
        << ", time limit " << Narrator::Number(opts.timeLimit) << " s a level\n";
    std::vector<Rung> rungs;
    if (first > 1) {
        rungs.push_back({1, Rung::Result::NoRoot});
        out << SummaryLine(rungs.back()) << "\n";
    }
    bool open = true;
    for (int n = first; n <= kLastLevel; ++n) {
        // The first level is always open; each later one once the one before unlocked it.
        open = open && (n == first || SavedKeys::Get(SavedKeys::unlockLevels) >= n);
        if (!open) {
            rungs.push_back({n, Rung::Result::Locked});
        } else {
            LevelSelection::selectedLevel = n;
            if (!engine.LoadSceneNow(kLevelScene)) return SceneFailed(engine, err);
            rungs.push_back(PlayRung(engine, clock, n, opts.timeLimit));
        }
        out << SummaryLine(rungs.back()) << "\n";
    }
    PrintTable(rungs, out);
    int won = 0, played = 0;
    for (const Rung& r : rungs) {
        played += Played(r);
        won += r.result == Rung::Result::Won;
    }
    out << won << " of " << played
        << " levels played were won; unlockLevels = " << SavedKeys::Get(SavedKeys::unlockLevels)
        << "\n";
    return 0;
}

}  // namespace

// `vantorix play [--level N | --all] [--seed S] [--time-limit SECONDS] [--prefs PATH]`: plays one
// level of the level scene headless at the fixed frame step and narrates it on `out`; with --all,
// plays the ladder and tells each level's outcome in a line and a table.
int PlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    PlayOptions opts;
    if (const int rc = ParseOptions(args, opts, err); rc != 0) return rc;
    if (opts.all) return PlayLadder(opts, out, err);

    RunClock clock;
    Engine engine(ConfigFor(opts, clock));
    if (!engine.FindScene(kLevelScene)) return MissingScene(engine, err);

    out << "play level " << opts.level << ", seed " << SeedOf(opts, engine) << ", time limit "
        << Narrator::Number(opts.timeLimit) << " s\n";

    // Statics start afresh with the engine, so the selection is made after it is built.
    LevelSelection::selectedLevel = opts.level;
    Narrator narrator(engine, out);
    if (!engine.LoadSceneNow(kLevelScene)) {
        narrator.Poll();
        return SceneFailed(engine, err);
    }
    narrator.Poll();

    Autopilot pilot(engine);
    Fly(
        engine, clock, pilot, opts.timeLimit, [&] { return narrator.levelEnded(); },
        [&](const std::vector<std::string>& events) {
            for (const auto& e : events) narrator.Say("player " + e);
        },
        [&] { narrator.Poll(); });
    if (narrator.levelEnded())
        narrator.Say("end: the level has ended (scene " + narrator.endScene() + ")");
    else
        narrator.Say("end: the time limit of " + Narrator::Number(opts.timeLimit) +
                     " s has run out");
    narrator.Summary();
    return 0;
}

}  // namespace vx
