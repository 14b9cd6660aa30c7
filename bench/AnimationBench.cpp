/*
 * Measures what AnimationSystem::Animate costs over 1,000 animators that load the same controller,
 * first left alone and then with parameters written every frame. Each benchmark builds a
 * BenchWorld, which writes the controller into a temporary content directory, starts an engine on
 * it and attaches the animators. Ok() has to pass before the timed loop, since animators without a
 * controller would give meaningless figures. Animate is called directly, so a full engine step
 * never enters the timing.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"

namespace {

// Also the divisor for the per-animator figure. It must stay above zero, because Ok() reads
// animators_.front().
constexpr int kAnimators = 1000;

// A zombie-sized graph: six states, int-driven poses, triggers and an any-state death.
constexpr const char* kController = R"({
  "parameters": [{"name": "animCount", "type": "int"}, {"name": "shoot", "type": "trigger"},
                 {"name": "hurt", "type": "trigger"}, {"name": "die", "type": "trigger"}],
  "defaultState": "idle",
  "states": [{"name": "idle", "length": 1.0, "loop": true},
             {"name": "walk", "length": 0.8, "loop": true},
             {"name": "reload", "length": 2.0},
             {"name": "shoot", "length": 0.4},
             {"name": "hurt", "length": 0.5},
             {"name": "death", "length": 1.5}],
  "anyState": [{"to": "death", "conditions": [{"param": "die", "op": "trigger"}]},
               {"to": "hurt", "conditions": [{"param": "hurt", "op": "trigger"}],
                "duration": 0.1}],
  "transitions": [
    {"from": "idle", "to": "walk", "conditions": [{"param": "animCount", "op": "equals", "value": 1}]},
    {"from": "idle", "to": "reload", "conditions": [{"param": "animCount", "op": "equals", "value": 2}]},
    {"from": "idle", "to": "shoot", "conditions": [{"param": "shoot", "op": "trigger"}], "duration": 0.1},
    {"from": "walk", "to": "idle", "conditions": [{"param": "animCount", "op": "notEquals", "value": 1}]},
    {"from": "reload", "to": "idle", "exitTime": 1.0, "duration": 0.2},
    {"from": "shoot", "to": "idle", "exitTime": 1.0, "duration": 0.1},
    {"from": "hurt", "to": "idle", "exitTime": 0.9, "duration": 0.1}
  ]
})";

// Owns the engine and its content directory. The animator and system pointers are borrowed from
// the engine, so they are valid only while this object lives.
class BenchWorld {
  public:
    BenchWorld()
        : dir_(std::filesystem::temp_directory_path() /
               ("vantorix-animbench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(dir_ / "animators");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the engine looks for it.
        std::ofstream(dir_ / "animators" / "Zombie.json") << kController;
        vx::EngineConfig cfg;
        cfg.contentDir = dir_.string();
        engine_ = std::make_unique<vx::Engine>(cfg);
        for (int i = 0; i < kAnimators; ++i) {
            vx::GameObject* g = engine_->CreateObject("Zombie" + std::to_string(i));
            auto* a = g->AddComponent<vx::Animator>();
            a->SetController("animators/Zombie.json");
            animators_.push_back(a);
        }
        system_ = engine_->system<vx::AnimationSystem>();
    }
    ~BenchWorld() {
        // The engine goes first, so that nothing is using the directory when it is removed.
        engine_.reset();
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::filesystem::remove_all(dir_, ec);
    }
    bool Ok() const {
        // Any line in the log counts as a failed load, even if a controller is present.
        return system_ && animators_.front()->runtimeController() && engine_->log().Lines().empty();
    }

    vx::AnimationSystem* system_ = nullptr;
    std::vector<vx::Animator*> animators_;

  private:
    std::filesystem::path dir_;
    std::unique_ptr<vx::Engine> engine_;
};

void ReportPerAnimator(benchmark::State& state) {
    // Rate divides the animator updates by the elapsed time and invert turns that into seconds per
    // update: an iteration of 50 us over 1,000 animators shows as 50 ns.
    state.counters["per_animator"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kAnimators,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Animators left alone: time advances and transitions are checked, none fires.
void BM_AnimateIdle(benchmark::State& state) {
    BenchWorld w;
    if (!w.Ok()) {
        state.SkipWithError("bench world did not load");
        return;
    }
    for (auto _ : state) w.system_->Animate(1.0f / 60.0f);
    ReportPerAnimator(state);
}
BENCHMARK(BM_AnimateIdle);

// Game-like load: every animator gets an integer write each frame and a trigger now and then,
// so transitions fire and cross-fades run.
void BM_AnimateDriven(benchmark::State& state) {
    BenchWorld w;
    if (!w.Ok()) {
        state.SkipWithError("bench world did not load");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < kAnimators; ++i) {
            vx::Animator* a = w.animators_[i];
            // Adding i staggers the animators. Animator 0 gets 0 in frames 0 to 39, 1 (walk) in 40
            // to 79 and 2 (reload) in 80 to 119, while animator 40 runs 40 frames ahead.
            a->SetInteger("animCount", ((frame + i) / 40) % 3);
            // With 1,000 animators, 40 get this trigger in each frame; the next line's 97 picks 10
            // or 11.
            if ((frame + i) % 25 == 0) a->SetTrigger("shoot");
            if ((frame + i) % 97 == 0) a->SetTrigger("hurt");
        }
        w.system_->Animate(1.0f / 60.0f);
        ++frame;
    }
    ReportPerAnimator(state);
}
BENCHMARK(BM_AnimateDriven);

}  // namespace
