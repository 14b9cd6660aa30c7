#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <optional>
#include <streambuf>
#include <vector>

#include "apps/vantorix/Autopilot.h"
#include "apps/vantorix/LevelPlay.h"
#include "apps/vantorix/Narrator.h"
#include "apps/vantorix/RunClock.h"
#include "game/menus/LevelSelection.h"
#include "game/play/GameManager.h"
#include "platform/core/Core.h"

namespace {

using Clock = std::chrono::steady_clock;

double MicrosSince(Clock::time_point t) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t).count();
}

// One level played headless by the autopilot: the timed frames, the frames kept apart (those
// that switch scenes), the first load, and whether the run got where it should (won, or the
// level ended).
struct LevelRun {
    std::vector<double> frameMicros;
    std::vector<double> switchMicros;
    std::vector<double> firstLoadMicros;
    double wallSeconds = 0;
    double gameSeconds = 0;
    bool ok = false;
    bool loaded = false;
};

// Every iteration's run together; each iteration is timed by its run's wall time.
template <class Play>
std::optional<LevelRun> Gather(benchmark::State& state, Play play) {
    LevelRun all;
    all.ok = true;
    for (auto _ : state) {
        LevelRun run = play();
        if (!run.loaded) {
            state.SkipWithError("the level scene did not load");
            return std::nullopt;
        }
        state.SetIterationTime(run.wallSeconds);
        all.frameMicros.insert(all.frameMicros.end(), run.frameMicros.begin(),
                               run.frameMicros.end());
        all.switchMicros.insert(all.switchMicros.end(), run.switchMicros.begin(),
                                run.switchMicros.end());
        all.firstLoadMicros.insert(all.firstLoadMicros.end(), run.firstLoadMicros.begin(),
                                   run.firstLoadMicros.end());
        all.wallSeconds += run.wallSeconds;
        all.gameSeconds += run.gameSeconds;
        all.ok = all.ok && run.ok;
    }
    return all;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto at = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(at, v.size() - 1)];
}

double Mean(const std::vector<double>& v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// The level scene, from the load to its result scene, each frame (the pilot's decision and the
// engine's step) timed on its own.
LevelRun PlayLevel(int level) {
    LevelRun run;
    vx::EngineConfig cfg;
    cfg.seed = 1;
    vx::Engine engine(cfg);
    vx::LevelSelection::selectedLevel = level;
    const auto start = Clock::now();
    if (!engine.LoadSceneNow("0_InGame")) return run;
    run.loaded = true;
    vx::Autopilot pilot(engine);
    constexpr double kLimit = 300;
    for (double t = 0; t < kLimit && engine.activeSceneName() == "0_InGame";
         t += engine.frameTime()) {
        const auto before = Clock::now();
        pilot.Tick();
        pilot.TakeEvents();
        engine.Step();
        run.frameMicros.push_back(MicrosSince(before));
    }
    run.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.gameSeconds = engine.unscaledTime();
    run.ok = vx::GameManager::isLevelComplete;
    return run;
}

// The figures to watch: the mean and the 99th-percentile cost of one frame against the 16.7 ms a
// frame has on the phone, and how many seconds of the level's game time one second of a headless
// run plays ("speedup"). Each iteration plays the whole level; its time is the run's wall time.
void BM_LevelRun(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::optional<LevelRun> all = Gather(state, [&] { return PlayLevel(level); });
    if (!all) return;
    state.counters["frame_mean_us"] = Mean(all->frameMicros);
    state.counters["frame_p99_us"] = Percentile(all->frameMicros, 0.99);
    state.counters["frame_max_us"] = Percentile(all->frameMicros, 1.0);
    state.counters["game_s"] = all->gameSeconds / static_cast<double>(state.iterations());
    state.counters["speedup"] = all->wallSeconds > 0 ? all->gameSeconds / all->wallSeconds : 0;
    state.counters["won"] = all->ok ? 1 : 0;
}
// Level 20 is the busiest: five areas of the heaviest squads, the tank and the enemy helicopter,
// the gun boat, the speed boats and the port's jeep. Level 12, the city with the most colliders,
// comes close; level 2, the lightest, is there for comparison.
BENCHMARK(BM_LevelRun)->Arg(20)->Arg(12)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// Takes the narration and drops it, as a terminal that is not looked at would.
class NullBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// A level played as `vantorix play --level N` plays it, narration included: the engine's share
// of each frame (its step) timed apart, the frames that switch scenes kept apart from the others,
// and the first load on its own. The run is ok when the level ended.
LevelRun PlayAsCommand(int level) {
    LevelRun run;
    vx::RunClock clock;
    vx::Engine engine(clock.ConfigFor(1, ""));
    NullBuffer sink;
    std::ostream out(&sink);
    vx::Narrator narrator(engine, out);
    vx::LevelPlay play(engine, clock, narrator);
    const auto start = Clock::now();
    if (!play.Load(level)) return run;
    run.loaded = true;
    run.firstLoadMicros.push_back(MicrosSince(start));
    constexpr double kLimit = 300;
    for (double t = 0; t < kLimit && !play.over(); t += engine.frameTime()) {
        play.BeforeStep();
        const size_t loads = engine.sceneLoads().size();
        const auto before = Clock::now();
        engine.Step();
        const double micros = MicrosSince(before);
        (engine.sceneLoads().size() == loads ? run.frameMicros : run.switchMicros)
            .push_back(micros);
        play.AfterStep();
    }
    run.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.gameSeconds = engine.unscaledTime();
    run.ok = narrator.levelEnded();
    return run;
}

// "realtime": how many seconds of game time one second of the play gets through, the loads and
// the narration included. The frame figures are the engine's step in the frames that switch no
// scene, against the 0.5 ms a frame may spend there. The scene loads come apart: "load_us" is the
// level scene's load, "switch_max_us" the slowest frame that switches to the screens after it.
void BM_PlayLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::optional<LevelRun> all = Gather(state, [&] { return PlayAsCommand(level); });
    if (!all) return;
    state.counters["realtime"] = all->wallSeconds > 0 ? all->gameSeconds / all->wallSeconds : 0;
    state.counters["frame_mean_us"] = Mean(all->frameMicros);
    state.counters["frame_p99_us"] = Percentile(all->frameMicros, 0.99);
    state.counters["frame_p999_us"] = Percentile(all->frameMicros, 0.999);
    state.counters["frame_max_us"] = Percentile(all->frameMicros, 1.0);
    state.counters["load_us"] = Mean(all->firstLoadMicros);
    state.counters["switch_max_us"] = Percentile(all->switchMicros, 1.0);
    state.counters["ended"] = all->ok ? 1 : 0;
}
// Levels 2 to 6, as `vantorix play --level N` plays them.
BENCHMARK(BM_PlayLevel)->DenseRange(2, 6)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
