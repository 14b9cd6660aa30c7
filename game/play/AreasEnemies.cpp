/*
 * Spawns one enemy for each prefab in a list, at the spawn point with the same index, as children
 * of this object.
 */
#include "game/play/AreasEnemies.h"

namespace vx {

// The area number plays no part in the choice: each call spawns the whole list again.
void AreasEnemies::SpawnAreaAnemies(int /*area*/) {
    for (size_t i = 0; i < areaEnemiesList.size(); ++i) {
        // An enemy without a spawn point is logged and skipped; those after it still appear.
        if (i >= enemiesTransformPosition.size() || !enemiesTransformPosition[i]) {
            engine().log().Write("AreasEnemies: no spawn point for enemy " + std::to_string(i));
            continue;
        }
        Transform* at = enemiesTransformPosition[i]->transform();
        engine().Instantiate(areaEnemiesList[i], at->position(), at->rotation(), transform());
    }
}

VX_REFLECT(AreasEnemies) {
    t.Field("areaEnemiesList", &AreasEnemies::areaEnemiesList);
    t.Field("enemiesTransformPosition", &AreasEnemies::enemiesTransformPosition);
    t.Field("player", &AreasEnemies::player);
    t.Field("areaNum", &AreasEnemies::areaNum);
    t.Method("SpawnAreaAnemies", &AreasEnemies::SpawnAreaAnemies);
    t.Static("instance", &AreasEnemies::instance);
}

}  // namespace vx
