#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/BenchClock.h"
#include "game/menus/LevelSelection.h"
#include "game/play/GameManager.h"
#include "platform/core/Core.h"
#include "platform/services/Services.h"
#include "platform/services/WebClient.h"
#include "platform/ui/UISystem.h"
#include "tests/platform/services/LoopbackServer.h"

namespace {

using vx::bench::Clock;
using vx::bench::Microseconds;
constexpr int kLevel = 5;
constexpr int kFramesPerVisit = 600;

// A level in play: the intro card dismissed as a player would, the helicopter on its route.
bool PlayLevel(vx::Engine& engine, int level) {
    vx::LevelSelection::selectedLevel = level;
    if (!engine.LoadSceneNow("0_InGame")) return false;
    engine.Step();
    vx::GameManager* gm = vx::GameManager::_instance.get();
    if (!gm || !gm->ContinueGameBtn) return false;
    for (int i = 0; i < 600 && !gm->ContinueGameBtn->activeInHierarchy(); ++i) engine.Step();
    if (!engine.system<vx::UISystem>()->Click(gm->ContinueGameBtn.get())) return false;
    engine.Step(180);
    return gm->_hud && gm->_hud->activeInHierarchy();
}

// A frame of a level in play with `state.range(0)` downloads in flight: each sits at a server
// on 127.0.0.1 that holds its answer, so every frame polls open sockets. Beside the whole
// frame, the web layer's own poll is timed on its own; `web_pct` is its cost against the rest
// of the frame (the goal: under 5 with 20 in flight).
void BM_LevelFrameWithDownloadsInFlight(benchmark::State& state) {
    const int inFlight = static_cast<int>(state.range(0));
    vx::LoopbackServer server(inFlight + 4, 120);
    server.ServeHeld("/hold");
    if (!server.Start()) {
        state.SkipWithError("no loopback port");
        return;
    }
    vx::Engine engine;
    if (!PlayLevel(engine, kLevel)) {
        state.SkipWithError("level 5 did not get under way");
        return;
    }
    vx::WebClient::Limits limits;
    limits.timeoutSeconds = 1e9;  // the figures run far longer than any real timeout
    auto& web = vx::Services::Of(engine).Install<vx::WebClient>(limits);
    std::vector<std::shared_ptr<vx::WebRequest>> requests;
    for (int i = 0; i < inFlight; ++i) requests.push_back(web.GetText(server.Url("/hold")));
    // Until every request has reached the server, so the frames below poll settled sockets.
    for (int i = 0; i < 2000 && server.holding() < std::min(inFlight, 8); ++i) {
        web.WaitForActivity(5);
        engine.Step();
    }
    engine.Step(30);

    double frameUs = 0, pollUs = 0;
    int framesInLevel = 0;
    for (auto _ : state) {
        if (++framesInLevel == kFramesPerVisit) {
            // Long before the level could end, it starts again: every frame timed is one of
            // a level in play.
            state.PauseTiming();
            framesInLevel = 0;
            if (!PlayLevel(engine, kLevel)) state.SkipWithError("level did not restart");
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        engine.Step();
        const auto t1 = Clock::now();
        web.Poll();
        const auto t2 = Clock::now();
        frameUs += Microseconds(t1 - t0);
        pollUs += Microseconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    size_t pending = 0;
    for (const auto& r : requests) pending += r->isDone() ? 0 : 1;
    state.counters["in_flight"] = static_cast<double>(pending);
    state.counters["frame_us"] = frameUs / n;
    state.counters["web_us"] = pollUs / n;
    state.counters["web_pct"] = frameUs > pollUs ? 100 * pollUs / (frameUs - pollUs) : 0;
    server.Release();
}
BENCHMARK(BM_LevelFrameWithDownloadsInFlight)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
