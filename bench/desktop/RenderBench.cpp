// Drawing the levels in the window at 1280 x 800 with Mesa's software renderer, on a private
// virtual display: frames per second of drawing alone, the scene's and the canvas's share of a
// frame (each waited for on the GPU), what a frame holds, and the allocations of the drawing's
// own work (none once the first second has passed) next to those of the GL driver.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "apps/desktop/DesktopApp.h"
#include "apps/desktop/VirtualDisplay.h"
#include "platform/core/Core.h"
#include "tests/apps/desktop/AllocationCounter.h"

namespace vx {
namespace {

constexpr int kWidth = 1280, kHeight = 800;
constexpr double kIntoTheFight = 19.0;  // every level's first area is reached by then

VirtualDisplay* Display(std::string& error) {
    static std::unique_ptr<VirtualDisplay> display;
    static std::string problem;
    if (!display && problem.empty()) {
        auto d = std::make_unique<VirtualDisplay>();
        if (d->Start(problem)) {
            d->UseForThisProcess();
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            display = std::move(d);
        }
    }
    error = problem;
    return display.get();
}

void BM_DrawLevel(benchmark::State& state) {
    std::string error;
    if (!Display(error)) {
        state.SkipWithError(("no virtual display: " + error).c_str());
        return;
    }
    DesktopOptions o;
    o.play.level = static_cast<int>(state.range(0));
    o.play.seed = 1;
    o.width = kWidth;
    o.height = kHeight;
    o.hidden = true;
    o.autopilot = true;
    o.measure = true;
    std::ostringstream out, err;
    DesktopApp app(o, out, err);
    if (app.Start() != 0) {
        state.SkipWithError(err.str().c_str());
        return;
    }
    app.StepFrames(static_cast<int>(kIntoTheFight * 60) - 60, false);
    app.StepFrames(60);  // the first second, drawn: lists and driver states settle
    GlRenderer& renderer = app.renderer();
    RenderTarget& target = app.target();
    Engine& engine = app.engine();

    double scene = 0, canvas = 0, instances = 0, quads = 0, calls = 0;
    size_t own = 0, driver = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app.StepFrames(1, false);
        state.ResumeTiming();
        {
            AllocationCounter counter;
            renderer.Prepare(engine, kWidth, kHeight);
            own += counter.count();
        }
        {
            AllocationCounter counter;
            renderer.Submit(target.framebuffer());
            glFinish();
            driver += counter.count();
        }
        const RenderStats& s = renderer.stats();
        scene += s.sceneMs;
        canvas += s.canvasMs;
        instances += s.instances;
        quads += s.quads;
        calls += s.sceneDrawCalls + s.canvasDrawCalls;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["scene_ms"] = scene / n;
    state.counters["canvas_ms"] = canvas / n;
    state.counters["instances"] = instances / n;
    state.counters["quads"] = quads / n;
    state.counters["draw_calls"] = calls / n;
    state.counters["allocs_per_frame"] = static_cast<double>(own) / n;
    state.counters["driver_allocs"] = static_cast<double>(driver) / n;
    if (own != 0) state.SkipWithError("the drawing allocated after the first second");
}

// The GPU is waited for inside the frame, so the scene and canvas times are what they cost.
void MeasureApart(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(120)->UseRealTime();
    for (int level = 2; level <= 6; ++level) b->Arg(level);
}

BENCHMARK(BM_DrawLevel)->Apply(MeasureApart);

}  // namespace
}  // namespace vx
