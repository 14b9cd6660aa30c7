#pragma once
#include <vector>

#include "platform/core/Core.h"

namespace vx {

// Spawns an area's enemies at set points; bound by scenes that want it.
class AreasEnemies : public Component {
  public:
    std::vector<Prefab> areaEnemiesList;
    std::vector<Ref<GameObject>> enemiesTransformPosition;
    Ref<GameObject> player;
    int areaNum = 0;
    static inline Ref<AreasEnemies> instance;

    void Awake() override { instance = this; }
    void SpawnAreaAnemies(int area);
};

}  // namespace vx
