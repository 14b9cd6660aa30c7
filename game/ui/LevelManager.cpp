/*
 * Publishes itself on waking; if several wake, the last one is the instance.
 */
#include "game/ui/LevelManager.h"

namespace vx {

void LevelManager::Awake() {
    instance = this;
}

VX_REFLECT(LevelManager) {
    t.Static("instance", &LevelManager::instance);
    t.Field("helicopter", &LevelManager::helicopter);
}

}  // namespace vx
