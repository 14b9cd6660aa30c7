#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using vx::Vector3;

// 300 boxes of mixed size scattered over a 60 x 60 yard, as a level's crates and walls are.
struct BoxYard {
    vx::Engine engine;
    vx::PhysicsWorld& world = *engine.system<vx::PhysicsWorld>();
    struct Ray {
        Vector3 origin, direction;
    };
    std::vector<Ray> rays;

    BoxYard() {
        vx::Random& r = engine.random();
        for (int i = 0; i < 300; ++i) {
            vx::GameObject* g = engine.CreateObject("Box" + std::to_string(i));
            g->transform()->SetPosition(
                {r.Range(-30.0f, 30.0f), r.Range(0.0f, 4.0f), r.Range(-30.0f, 30.0f)});
            g->transform()->SetEulerAngles({0, r.Range(0.0f, 360.0f), 0});
            g->AddComponent<vx::BoxCollider>()->size = {r.Range(0.5f, 3.0f), r.Range(0.5f, 3.0f),
                                                        r.Range(0.5f, 3.0f)};
            g->layer = i % 8;
        }
        // Shots from shoulder height in every direction, most of them long enough to cross
        // the yard.
        for (int i = 0; i < 1024; ++i) {
            const Vector3 origin{r.Range(-30.0f, 30.0f), 1.6f, r.Range(-30.0f, 30.0f)};
            const Vector3 dir{r.Range(-1.0f, 1.0f), r.Range(-0.1f, 0.1f), r.Range(-1.0f, 1.0f)};
            rays.push_back({origin, dir});
        }
        world.SyncTransforms();
    }
};

void BM_RaycastClosest(benchmark::State& state) {
    BoxYard yard;
    yard.world.autoSyncTransforms = state.range(0) != 0;
    size_t i = 0, hits = 0;
    vx::RaycastHit hit;
    for (auto _ : state) {
        const auto& ray = yard.rays[i++ & 1023];
        hits += yard.world.Raycast(ray.origin, ray.direction, hit, 100.0f,
                                   vx::PhysicsWorld::kDefaultRaycastLayers);
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["hit_ratio"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastClosest)->ArgName("autoSync")->Arg(1)->Arg(0);

void BM_RaycastAll(benchmark::State& state) {
    BoxYard yard;
    yard.world.autoSyncTransforms = state.range(0) != 0;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto& ray = yard.rays[i++ & 1023];
        // The shot mask: all but layers 2, 4, 26, 27 and 29.
        auto all =
            yard.world.RaycastAll(ray.origin, ray.direction, 100.0f, static_cast<int>(0xD3FFFFEBu));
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
    floor->AddComponent<vx::BoxCollider>()->size = {40, 1, 40};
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
