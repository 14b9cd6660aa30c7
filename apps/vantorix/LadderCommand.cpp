/*
 * Plays the levels one after another in a single engine and reports each as a line and then as a
 * row of a table. PlayLadder first loads the level scene to see whether level 1 can be played
 * there, then walks up to kLastLevel, asking the saved unlocks before each later level. PlayRung
 * flies one level through Fly and condenses it into a Rung, which SummaryLine and PrintTable turn
 * into text. The levels share the game's static state and the preference store, so their order
 * matters.
 */
#include "apps/vantorix/LadderCommand.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "apps/vantorix/Autopilot.h"
#include "apps/vantorix/Narrator.h"
#include "apps/vantorix/PlaySession.h"
#include "apps/vantorix/RunClock.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "game/play/PlayerPose.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/core/Settings.h"

namespace vx {

namespace {

constexpr int kDefaultLevel = 2;
constexpr int kLastLevel = 20;

// Plays frames with the pilot at the engine's fixed step until `ended` holds or `seconds` of game
// time have gone. `decided` takes the pilot's choices of each frame before it is stepped, `stepped`
// runs after.
void Fly(Engine& engine, RunClock& clock, Autopilot& pilot, double seconds,
         const std::function<bool()>& ended,
         const std::function<void(const std::vector<std::string>&)>& decided,
         const std::function<void()>& stepped) {
    const double frame = engine.frameTime();
    // Rounds up to whole frames: 1 s at 0.3 s a frame gives 4. The small subtraction keeps a
    // quotient that rounding left just above a whole number, such as 15000.000000000002, from
    // costing an extra frame.
    const auto frames = static_cast<long long>(std::ceil(seconds / frame - 1e-9));
    // The end is tested before each frame, so nothing is stepped when it already holds or when the
    // limit gives no frames.
    for (long long f = 0; f < frames && !ended(); ++f) {
        pilot.Tick();
        decided(pilot.TakeEvents());
        engine.Step();
        clock.Advance(frame);
        stepped();
    }
}

int MissingScene(Engine& engine, std::ostream& err) {
    err << "play: the content at " << engine.contentDir() << " has no scene "
        << PlaySession::kLevelScene << "\n";
    for (const auto& l : engine.log().Lines()) err << l << "\n";
    return 1;
}

int SceneFailed(Engine& engine, std::ostream& err) {
    err << "play: the scene " << PlaySession::kLevelScene << " could not be loaded\n";
    for (const auto& l : engine.log().Lines()) err << l << "\n";
    return 1;
}

// A seed given as 0 still counts as given, because the optional is tested and not its value.
// Without one the "seed" setting is used, then 1.
uint32_t SeedOf(const LadderOptions& opts, Engine& engine) {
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

// Only these results carry a time, kills and health worth printing; the table shows "-" for the
// others.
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

// Text wider than its column is returned whole: the row shifts, but no digit is lost.
std::string Pad(const std::string& s, size_t width, bool right) {
    if (s.size() >= width) return s;
    const std::string fill(width - s.size(), ' ');
    return right ? fill + s : s + fill;
}

// The widths 5, 9, 8, 5, 10 and 6 match the header's columns, with two spaces between them; 9 is
// the length of "timed out". Change the header and the widths together.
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
    // Unscaled time keeps the result independent of the game's time scale.
    const double start = engine.unscaledTime();
    bool decided = false;
    // Runs after every frame and fixes the outcome the first time it sees one. Until then it
    // refreshes the health, so a level that times out reports the last health seen.
    auto decide = [&] {
        GameManager* gm = GameManager::_instance.get();
        if (decided || !gm) return;
        r.health = gm->playerHealth;
        auto* figure = gm->mainPlayer ? gm->mainPlayer->GetComponent<Animator>() : nullptr;
        // The death pose counts as well as health at 0 or below, so a defeat with health left is
        // still recognised.
        const bool dead =
            gm->playerHealth <= 0 ||
            (figure && figure->GetInteger(PlayerPose::kParameter) == PlayerPose::kDeath);
        if (!GameManager::isLevelComplete && !dead) return;
        decided = true;
        r.time = engine.unscaledTime() - start;
        // When completion and death are seen in the same frame, completion wins.
        r.result = GameManager::isLevelComplete ? Rung::Result::Won : Rung::Result::Lost;
    };
    Autopilot pilot(engine);
    // Looks once before the first step, so the health is filled in even if no frame is flown,
    // provided the controller already exists.
    decide();
    Fly(
        engine, clock, pilot, seconds,
        [&] { return engine.activeSceneName() != PlaySession::kLevelScene; },
        [](const std::vector<std::string>&) {}, decide);
    // A limit that runs out after the outcome was fixed does not overwrite it.
    if (!decided) {
        r.result = Rung::Result::TimedOut;
        r.time = engine.unscaledTime() - start;
    }
    // These are read when the flight is over, whereas the health is the one from the frame of the
    // outcome.
    r.kills = GameManager::enemiesKilled;
    r.headShots = GameManager::headShot;
    return r;
}

// `vantorix play --all`: every level in order on one store, as far as the unlocks allow.
}  // namespace

int PlayLadder(const LadderOptions& opts, std::ostream& out, std::ostream& err) {
    // The clock is declared before the engine configured from it, so it is also destroyed after
    // it.
    RunClock clock;
    Engine engine(clock.ConfigFor(opts.seed, opts.prefsPath));
    if (!engine.FindScene(PlaySession::kLevelScene)) return MissingScene(engine, err);

    // Level 1 counts when the level scene holds a root for it.
    LevelSelection::selectedLevel = 1;
    // This load only serves to look for level 1's root; the loop loads the scene again to play.
    // The selection has to be made before the load.
    if (!engine.LoadSceneNow(PlaySession::kLevelScene)) return SceneFailed(engine, err);
    const GameManager* gm = GameManager::_instance ? GameManager::_instance.get()
                                                   : engine.FindObjectOfType<GameManager>();
    const int first = gm && gm->ActiveLevelRoot() ? 1 : kDefaultLevel;

    out << "play levels " << first << " to " << kLastLevel << ", seed " << SeedOf(opts, engine)
        << ", time limit " << Narrator::Number(opts.timeLimit) << " s a level\n";
    std::vector<Rung> rungs;
    if (first > 1) {
        // The remaining fields keep their defaults, which are not printed for a level without a
        // root.
        rungs.push_back({1, Rung::Result::NoRoot});
        out << SummaryLine(rungs.back()) << "\n";
    }
    bool open = true;
    for (int n = first; n <= kLastLevel; ++n) {
        // The first level is always open; each later one once the one before unlocked it.
        open = open && (n == first || SavedKeys::Get(SavedKeys::unlockLevels) >= n);
        // Once closed, the ladder stays closed: if unlockLevels is still 4 after level 4, levels 5
        // to 20 are all listed as locked without loading a scene. A store that already held higher
        // unlocks keeps it open even after a loss.
        if (!open) {
            rungs.push_back({n, Rung::Result::Locked});
        } else {
            LevelSelection::selectedLevel = n;
            // A scene that fails to load here ends the run at once, without the table or the
            // totals.
            if (!engine.LoadSceneNow(PlaySession::kLevelScene)) return SceneFailed(engine, err);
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
    // Lost, timed out and locked levels do not change the exit code; only a missing or failing
    // scene does.
    return 0;
}

}  // namespace vx
