#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/enemies/EnemyPatrol.h"
#include "game/play/GameManager.h"
#include "game/play/HUD.h"
#include "platform/core/Core.h"

namespace {

// A combat area far beyond any level's: zombies from the level template pacing between their
// points, every one alerted and firing volleys of tracers at the player, each tracer a physics
// body. The figure to watch is the cost per zombie per frame against the 16.7 ms of a frame.
class ZombieField {
  public:
    explicit ZombieField(int zombies) {
        engine_ = std::make_unique<vx::Engine>(vx::EngineConfig{});
        engine_->CreateObject("HUD")->AddComponent<vx::HUD>();
        vx::GameObject* player = engine_->CreateObject("Player");
        player->tag = "Player";
        player->transform()->SetPosition({0, 12, 0});
        const vx::Prefab zombie = engine_->GetPrefab("templates/ZombiePatrol.json");
        for (int i = 0; i < zombies; ++i) {
            const float x = static_cast<float>(i % 20) * 2.0f - 20.0f;
            const float z = 25.0f + static_cast<float>(i / 20) * 2.0f;
            vx::GameObject* end1 = engine_->CreateObject("End1_" + std::to_string(i));
            end1->transform()->SetPosition({x - 3, 0, z});
            vx::GameObject* end2 = engine_->CreateObject("End2_" + std::to_string(i));
            end2->transform()->SetPosition({x + 3, 0, z});
            vx::GameObject* g = engine_->Instantiate(zombie, {x, 0, z}, vx::Quaternion::identity());
            if (!g) continue;
            if (auto* p = g->GetComponent<vx::EnemyPatrol>()) {
                p->target1 = end1->transform();
                p->target2 = end2->transform();
                ++built_;
            }
        }
        engine_->Step(30);
        // Everyone fires from here on; the HUD keeps taking the hurts.
        vx::GameManager::sendAlert = true;
        engine_->Step(180);
    }

    bool Ok() const { return built_ > 0; }
    int built() const { return built_; }
    vx::Engine& engine() { return *engine_; }

  private:
    std::unique_ptr<vx::Engine> engine_;
    int built_ = 0;
};

void BM_ZombieFieldFrame(benchmark::State& state) {
    const int zombies = static_cast<int>(state.range(0));
    ZombieField field(zombies);
    if (!field.Ok()) {
        state.SkipWithError("the zombie template did not load");
        return;
    }
    for (auto _ : state) field.engine().Step(1);
    state.counters["zombies"] = field.built();
    state.counters["per_zombie"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * field.built(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ZombieFieldFrame)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
