#pragma once
#include <vector>

#include "platform/core/Core.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsWorld.h"

namespace vx {

// 300 boxes of mixed size scattered over a 60 x 60 yard, as a level's crates and walls are, and
// 1,024 shots from shoulder height in every direction, most of them long enough to cross it. The
// ray benchmarks and the tests that check their answers share this world, seed for seed.
class BoxYard {
  public:
    static constexpr int kBoxes = 300;
    static constexpr int kRays = 1024;
    static constexpr float kRayLength = 100.0f;

    struct Ray {
        Vector3 origin, direction;
    };

    BoxYard();

    Engine engine;
    PhysicsWorld& world;
    std::vector<GameObject*> boxes;
    std::vector<Ray> rays;
};

}  // namespace vx
