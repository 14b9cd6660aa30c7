#pragma once
#include <vector>

#include "platform/core/Core.h"
#include "platform/physics/PhysicsWorld.h"

namespace vx::bench {

// 300 boxes of mixed size scattered over a 60 x 60 yard, as a level's crates and walls are, and
// 1,024 shots across it: the world every ray figure is taken on, so they compare.
struct BoxYard {
    struct Ray {
        Vector3 origin, direction;
    };
    static constexpr int kBoxes = 300;
    static constexpr float kReach = 100.0f;

    Engine engine;
    PhysicsWorld& world;
    std::vector<GameObject*> boxes;
    std::vector<Ray> rays;

    BoxYard();
    const Ray& ray(size_t i) const { return rays[i & 1023]; }
};

}  // namespace vx::bench
