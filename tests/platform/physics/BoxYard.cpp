/*
 * Fills the world with boxes and the list of rays from one random stream. The draws run in a fixed
 * order, so adding, dropping or moving one changes the boxes and rays after it.
 */
#include "tests/platform/physics/BoxYard.h"

#include <string>

#include "platform/physics/BoxCollider.h"

namespace vx {

BoxYard::BoxYard() : world(*engine.system<PhysicsWorld>()) {
    Random& r = engine.random();
    for (int i = 0; i < kBoxes; ++i) {
        GameObject* g = engine.CreateObject("Box" + std::to_string(i));
        g->transform()->SetPosition(
            {r.Range(-30.0f, 30.0f), r.Range(0.0f, 4.0f), r.Range(-30.0f, 30.0f)});
        g->transform()->SetEulerAngles({0, r.Range(0.0f, 360.0f), 0});
        g->AddComponent<BoxCollider>()->SetSize(
            {r.Range(0.5f, 3.0f), r.Range(0.5f, 3.0f), r.Range(0.5f, 3.0f)});
        // Layers cycle from 0 to 7: box 10 lands on layer 2.
        g->layer = i % 8;
        boxes.push_back(g);
    }
    for (int i = 0; i < kRays; ++i) {
        const Vector3 origin{r.Range(-30.0f, 30.0f), 1.6f, r.Range(-30.0f, 30.0f)};
        const Vector3 dir{r.Range(-1.0f, 1.0f), r.Range(-0.1f, 0.1f), r.Range(-1.0f, 1.0f)};
        rays.push_back({origin, dir});
    }
    world.SyncTransforms();
}

}  // namespace vx
