#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/BoxYard.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using vx::Vector3;
using vx::bench::BoxYard;
using Clock = std::chrono::steady_clock;

// Raw Bullet's closest-hit rays on the same yard, measured on this machine: what the synced
// rays are held against.
constexpr double kRawBulletRaysPerSecond = 223e3;

// Closest-hit shots across the yard, one per iteration, `before(i)` running ahead of shot i.
template <class Before>
void ClosestRays(benchmark::State& state, BoxYard& yard, Before before) {
    size_t i = 0, hits = 0;
    vx::RaycastHit hit;
    const auto start = Clock::now();
    for (auto _ : state) {
        before(i);
        const auto& ray = yard.ray(i++);
        hits += yard.world.Raycast(ray.origin, ray.direction, hit, BoxYard::kReach,
                                   vx::PhysicsWorld::kDefaultRaycastLayers);
        benchmark::DoNotOptimize(hit);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double n = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["x_raw_bullet"] = n / seconds / kRawBulletRaysPerSecond;
    state.counters["hit_ratio"] = static_cast<double>(hits) / n;
}

void BM_RaycastClosest(benchmark::State& state) {
    BoxYard yard;
    yard.world.autoSyncTransforms = state.range(0) != 0;
    ClosestRays(state, yard, [](size_t) {});
}
BENCHMARK(BM_RaycastClosest)->ArgName("autoSync")->Arg(1)->Arg(0);

// As a frame of play asks them: between two shots game code moves one box, so every synced
// query has one collider to take again, and only that one.
void BM_RaycastClosestOneBoxMoved(benchmark::State& state) {
    BoxYard yard;
    const uint64_t syncedBefore = yard.world.collidersSynced();
    ClosestRays(state, yard, [&yard](size_t i) {
        vx::Transform* box = yard.boxes[i % BoxYard::kBoxes]->transform();
        const float step = (i & 1024) ? -0.01f : 0.01f;  // to and fro
        box->SetLocalPosition(box->localPosition() + Vector3(step, 0, 0));
    });
    state.counters["synced_per_ray"] =
        static_cast<double>(yard.world.collidersSynced() - syncedBefore) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastClosestOneBoxMoved);

void BM_RaycastAll(benchmark::State& state) {
    BoxYard yard;
    yard.world.autoSyncTransforms = state.range(0) != 0;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto& ray = yard.ray(i++);
        // The shot mask: all but layers 2, 4, 26, 27 and 29.
        auto all = yard.world.RaycastAll(ray.origin, ray.direction, BoxYard::kReach,
                                         static_cast<int>(0xD3FFFFEBu));
        hits += all.size();
        benchmark::DoNotOptimize(all);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["hits_per_ray"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAll)->ArgName("autoSync")->Arg(1)->Arg(0);

// 100 crates falling onto a floor and piling up; every 150 steps they are thrown back up, so
// the measured steps mix free flight, impacts and resting contact.
void BM_PhysicsStep100Bodies(benchmark::State& state) {
    vx::Engine engine;
    auto& world = *engine.system<vx::PhysicsWorld>();
    vx::GameObject* floor = engine.CreateObject("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<vx::BoxCollider>()->SetSize({40, 1, 40});
    std::vector<vx::Rigidbody*> bodies;
    for (int i = 0; i < 100; ++i) {
        vx::GameObject* g = engine.CreateObject("Crate" + std::to_string(i));
        g->AddComponent<vx::BoxCollider>();
        bodies.push_back(g->AddComponent<vx::Rigidbody>());
    }
    vx::Random& r = engine.random();
    auto launch = [&] {
        for (int i = 0; i < 100; ++i) {
            bodies[i]->transform()->SetPosition(
                {(i % 10) * 1.5f - 7.5f, 2.0f + (i / 10) * 1.2f, r.Range(-1.0f, 1.0f)});
            bodies[i]->SetVelocity({r.Range(-2.0f, 2.0f), r.Range(0.0f, 3.0f), 0});
        }
    };
    launch();
    const float dt = engine.fixedDeltaTime();
    int64_t step = 0;
    for (auto _ : state) {
        if (++step % 150 == 0) launch();
        world.FixedStep(dt);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
}
BENCHMARK(BM_PhysicsStep100Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
