/*
 * Decides when a play has left its level by reading the engine's list of scene loads. Follow keeps
 * its place in that list, so each load is judged once, and the first one off the road ends the
 * play for good.
 */
#include "apps/vantorix/LevelRoad.h"

#include "game/menus/Loading.h"
#include "game/play/TutorialScenes.h"
#include "platform/core/Core.h"

namespace vx {

namespace {

constexpr const char* kLoadingScene = "0_Loading";

}  // namespace

LevelRoad::LevelRoad(Engine& engine) : engine_(engine) {}

bool LevelRoad::IsLevelScene(const std::string& name) {
    return name == "0_InGame" || TutorialScenes::IsEither(name);
}

bool LevelRoad::OnTheRoad(const std::string& name) const {
    if (IsLevelScene(name)) return true;
    if (name == "0_LevelCompleted" || name == "0_LevelFailed" || name == "0_TutorialLevelComplete")
        return true;
    return name == kLoadingScene && IsLevelScene(Loading::nextlevel);
}

void LevelRoad::Follow() {
    if (over_) return;
    // Handled before new loads are read, so the target opens on the call after the one that saw
    // the bare loading scene.
    if (standIn_) {
        standIn_ = false;
        engine_.LoadScene(Loading::nextlevel);
    }
    const auto& loads = engine_.sceneLoads();
    for (; seen_ < loads.size(); ++seen_) {
        const std::string& name = loads[seen_];
        if (!OnTheRoad(name)) {
            over_ = true;
            return;
        }
        if (name == kLoadingScene && !engine_.FindObjectOfType<Loading>()) standIn_ = true;
    }
}

}  // namespace vx
