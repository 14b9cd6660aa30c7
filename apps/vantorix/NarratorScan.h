#pragma once
#include <vector>

namespace vx {

class Component;
class Engine;
class GameObject;

// What the weapon and machine narrators work on: components of the scene's active objects,
// found through the engine's lookups by type.
struct NarratorScan {
    std::vector<GameObject*> shots;
    std::vector<Component*> records, breakables, muzzles, machines;
    std::vector<GameObject*> bodies;  // physics bodies, among them the muzzles' projectiles

    static NarratorScan Of(const Engine& engine);
};

}  // namespace vx
