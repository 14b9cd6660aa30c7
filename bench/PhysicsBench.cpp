/*
 * Measures the physics world's ray queries and its fixed step. The ray benchmarks each build a
 * fresh BoxYard and cycle through its rays, so their figures rest on the same scene.
 * BM_RaycastClosest leaves its rates in gClosestRate, and the raw Bullet benchmark, registered
 * after it, divides them by its own rate to show the engine's share. The last benchmark builds its
 * own scene of falling crates and calls FixedStep directly, leaving the rest of the engine's frame
 * out of the timing.
 */
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/physics/BoxYard.h"

namespace {

using vx::BoxYard;
using vx::Vector3;

// Rays per second of the last run of BM_RaycastClosest, by autoSync, for the baseline's ratios.
double gClosestRate[2] = {0, 0};

void BM_RaycastClosest(benchmark::State& state) {
    BoxYard yard;
    // Reduced to 0 or 1 because it also indexes gClosestRate.
    const int sync = state.range(0) != 0;
    yard.world.autoSyncTransforms = sync;
    size_t i = 0, hits = 0;
    vx::RaycastHit hit;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Masking with kRays - 1 wraps the index through all the rays only while kRays is a power
        // of two.
        const auto& ray = yard.rays[i++ & (BoxYard::kRays - 1)];
        hits += yard.world.Raycast(ray.origin, ray.direction, hit, BoxYard::kRayLength,
                                   vx::PhysicsWorld::kDefaultRaycastLayers);
        benchmark::DoNotOptimize(hit);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // The library may call this function several times while it settles on an iteration count;
    // each call overwrites the rate, so the last one stands.
    gClosestRate[sync] = static_cast<double>(state.iterations()) / took.count();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["hit_ratio"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
// Both settings run before the raw Bullet benchmark in registration order, so both of its ratios
// have a rate to use.
BENCHMARK(BM_RaycastClosest)->ArgName("autoSync")->Arg(1)->Arg(0);

// The same boxes and rays straight through Bullet: a world of its own with one plain object per
// box, the layer as collision group, and Bullet's closest-hit ray test. Run after
// BM_RaycastClosest, it also shows the engine's rate as a share of this one.
void BM_RaycastClosestRawBullet(benchmark::State& state) {
    BoxYard yard;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    // Bullet keeps plain pointers to shapes and objects, so these vectors own them and must
    // outlive their use in the world.
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (int b = 0; b < BoxYard::kBoxes; ++b) {
        // The lookup relies on the yard naming its boxes Box0, Box1 and so on, each with a
        // BoxCollider, since the results are dereferenced directly.
        const vx::GameObject* g = yard.engine.Find("Box" + std::to_string(b));
        const vx::Collider::WorldShape shape = g->GetComponent<vx::BoxCollider>()->worldShape();
        // btBoxShape takes half extents, so the world shape's values go in without doubling.
        shapes.push_back(std::make_unique<btBoxShape>(vx::ToBt(shape.halfExtents)));
        objects.push_back(std::make_unique<btCollisionObject>());
        objects.back()->setCollisionShape(shapes.back().get());
        objects.back()->setWorldTransform(vx::ToBt(shape.position, shape.rotation));
        // The group is the layer's bit, so layer 3 becomes 8 and is hit only if the ray's mask
        // contains 8. The object's own mask of -1 accepts every ray group, leaving the choice to
        // the ray's mask.
        world.addCollisionObject(objects.back().get(), 1 << g->layer, -1);
    }
    size_t i = 0, hits = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto& ray = yard.rays[i++ & (BoxYard::kRays - 1)];
        const btVector3 from = vx::ToBt(ray.origin);
        // Bullet's ray test takes two end points rather than a direction and a length. Normalizing
        // first makes the segment exactly kRayLength long.
        const btVector3 to =
            vx::ToBt(ray.origin + ray.direction.normalized() * BoxYard::kRayLength);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_collisionFilterMask = vx::PhysicsWorld::kDefaultRaycastLayers;
        world.rayTest(from, to, cb);
        hits += cb.hasHit();
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const double rate = static_cast<double>(state.iterations()) / took.count();
    // Objects leave the world before the vectors free them; the world is destroyed after the
    // vectors, and its destructor visits whatever objects it still holds.
    for (auto& o : objects) world.removeCollisionObject(o.get());
    // A rate of zero means that setting has not run, for instance because a filter left it out,
    // and its ratio is omitted. A ratio of 0.8 means the engine casts 80% as many rays per second
    // as plain Bullet.
    if (gClosestRate[1] > 0) state.counters["engine_ratio_sync_on"] = gClosestRate[1] / rate;
    if (gClosestRate[0] > 0) state.counters["engine_ratio_sync_off"] = gClosestRate[0] / rate;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["hit_ratio"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastClosestRawBullet);

// As a frame of play asks them: between two shots game code moves one box, so every synced
// query has one collider to take again, and only that one.
void BM_RaycastClosestOneBoxMoved(benchmark::State& state) {
    BoxYard yard;
    // Read after the yard is built, so that syncs made during construction do not count towards
    // synced_per_ray.
    const uint64_t syncedBefore = yard.world.collidersSynced();
    size_t i = 0, hits = 0;
    vx::RaycastHit hit;
    for (auto _ : state) {
        vx::Transform* box = yard.boxes[i % BoxYard::kBoxes]->transform();
        // The sign changes every 1,024 iterations: i = 1023 still moves its box by +0.01 and i =
        // 1024 moves the next by -0.01. This keeps long runs from pushing the boxes steadily out
        // of the yard.
        const float step = (i & 1024) ? -0.01f : 0.01f;  // to and fro
        box->SetLocalPosition(box->localPosition() + Vector3(step, 0, 0));
        // The index advances only here, so the box, the direction of its move and the ray all come
        // from the same i.
        const auto& ray = yard.rays[i++ & (BoxYard::kRays - 1)];
        hits += yard.world.Raycast(ray.origin, ray.direction, hit, BoxYard::kRayLength,
                                   vx::PhysicsWorld::kDefaultRaycastLayers);
        benchmark::DoNotOptimize(hit);
    }
    const double n = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["hit_ratio"] = static_cast<double>(hits) / n;
    state.counters["synced_per_ray"] =
        static_cast<double>(yard.world.collidersSynced() - syncedBefore) / n;
}
BENCHMARK(BM_RaycastClosestOneBoxMoved);

void BM_RaycastAll(benchmark::State& state) {
    BoxYard yard;
    yard.world.autoSyncTransforms = state.range(0) != 0;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto& ray = yard.rays[i++ & (BoxYard::kRays - 1)];
        // The shot mask: all but layers 2, 4, 26, 27 and 29.
        auto all = yard.world.RaycastAll(ray.origin, ray.direction, BoxYard::kRayLength,
                                         static_cast<int>(0xD3FFFFEBu));
        // Adds the number of hits on this ray, so hits_per_ray can exceed 1, unlike a hit ratio.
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
    // A box one unit high centred at -0.5 has its top face at y = 0.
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
        // Lays the crates out in ten columns and ten rows: crate 37 starts at x = 7 * 1.5 - 7.5 =
        // 3 and y = 2 + 3 * 1.2 = 5.6. Depth and velocity are drawn anew, so each throw differs
        // from the one before.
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
        // The count rises before the test, so the first rethrow comes at step 150, not at the
        // start, where launch() has just run. Rethrows happen inside the timed loop, spread over
        // 150 steps.
        if (++step % 150 == 0) launch();
        world.FixedStep(dt);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
}
BENCHMARK(BM_PhysicsStep100Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
