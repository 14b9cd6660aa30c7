#include "game/ads/AdManager.h"

#include "platform/services/ServiceLog.h"

namespace vx {

void AdManager::Awake() {
    if (instance && instance.get() != this) return;
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
}

void AdManager::RunActions(PageType page, int levelNumber, int score) {
    calls_.push_back({page, levelNumber, score});
    if (auto* services = engine().system<ServiceLog>())
        services->Record("ad", "RunActions page=" + std::to_string(static_cast<int>(page)) +
                                   " level=" + std::to_string(levelNumber) +
                                   " score=" + std::to_string(score));
}

VX_REFLECT(AdManager) {
    t.Static("instance", &AdManager::instance);
}

}  // namespace vx
