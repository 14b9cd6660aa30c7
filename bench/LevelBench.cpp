#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <vector>

#include "apps/vantorix/Autopilot.h"
#include "game/menus/LevelSelection.h"
#include "game/play/GameManager.h"
#include "platform/core/Core.h"

namespace {

using Clock = std::chrono::steady_clock;

// One level of the level scene played headless by the autopilot, from the load to its result
// scene, each frame (the pilot's decision and the engine's step) timed on its own.
struct LevelRun {
    std::vector<double> frameMicros;
    double wallSeconds = 0;
    double gameSeconds = 0;
    bool won = false;
};

LevelRun PlayLevel(int level) {
    LevelRun run;
    vx::EngineConfig cfg;
    cfg.seed = 1;
    vx::Engine engine(cfg);
    vx::LevelSelection::selectedLevel = level;
    const auto start = Clock::now();
    if (!engine.LoadSceneNow("0_InGame")) return run;
    vx::Autopilot pilot(engine);
    constexpr double kLimit = 300;
    for (double t = 0; t < kLimit && engine.activeSceneName() == "0_InGame";
         t += engine.frameTime()) {
        const auto before = Clock::now();
        pilot.Tick();
        pilot.TakeEvents();
        engine.Step();
        run.frameMicros.push_back(
            std::chrono::duration<double, std::micro>(Clock::now() - before).count());
    }
    run.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.gameSeconds = engine.unscaledTime();
    run.won = vx::GameManager::isLevelComplete;
    return run;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto at = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(at, v.size() - 1)];
}

// The figures to watch: the mean and the 99th-percentile cost of one frame against the 16.7 ms a
// frame has on the phone, and how many seconds of the level's game time one second of a headless
// run plays ("speedup"). Each iteration plays the whole level; its time is the run's wall time.
void BM_LevelRun(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::vector<double> frames;
    double wall = 0, game = 0;
    bool won = true;
    for (auto _ : state) {
        LevelRun run = PlayLevel(level);
        if (run.frameMicros.empty()) {
            state.SkipWithError("the level scene did not load");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        frames.insert(frames.end(), run.frameMicros.begin(), run.frameMicros.end());
        wall += run.wallSeconds;
        game += run.gameSeconds;
        won = won && run.won;
    }
    const double mean =
        std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
    state.counters["frame_mean_us"] = mean;
    state.counters["frame_p99_us"] = Percentile(frames, 0.99);
    state.counters["frame_max_us"] = Percentile(frames, 1.0);
    state.counters["game_s"] = game / static_cast<double>(state.iterations());
    state.counters["speedup"] = wall > 0 ? game / wall : 0;
    state.counters["won"] = won ? 1 : 0;
}
// Level 20 is the busiest: five areas of the heaviest squads, the tank and the enemy helicopter,
// the gun boat, the speed boats and the port's jeep. Level 12, the city with the most colliders,
// comes close; level 2, the lightest, is there for comparison.
BENCHMARK(BM_LevelRun)->Arg(20)->Arg(12)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
