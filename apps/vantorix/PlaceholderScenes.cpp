/*
 * Moves a run past scenes that have neither buttons nor a level controller. Tick restarts its wait
 * on each scene load and, once the wait is over, calls GoOn, which picks the way by scene name,
 * updates the game's static fields and stored keys, and then asks for the next scene. Each load is
 * acted on at most once.
 */
#include "apps/vantorix/PlaceholderScenes.h"

#include "game/menus/LevelSelection.h"
#include "game/menus/Loading.h"
#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "platform/core/Core.h"
#include "platform/ui/Button.h"

namespace vx {

namespace {

// The result screens' and the tutorial completion's next: the gun selection once the tutorial
// has been played, the loading screen's target before.
std::string NextAfterResult(Engine& engine) {
    if (SavedKeys::Get(SavedKeys::playedTutorial) != 0) {
        engine.LoadScene("0_GunSelection");
        return "0_GunSelection";
    }
    engine.LoadScene("0_Loading");
    // The target is whatever Loading::nextlevel already holds; it is not set here.
    return "0_Loading (" + Loading::nextlevel + ")";
}

}  // namespace

bool PlaceholderScenes::IsPlaceholder() const {
    return !GameManager::_instance && engine_.FindObjectsOfType<Button>().empty();
}

std::string PlaceholderScenes::GoOn() {
    const std::string scene = engine_.activeSceneName();
    if (scene == "0_Tutorial") {
        // The first tutorial won: the second follows through the loading screen.
        GameManager::istutorial = false;
        GameManager::istutorial2 = true;
        Loading::nextlevel = "0_Tutorial 1";
        engine_.LoadScene("0_Loading");
        return "the first tutorial taken as won; on to 0_Loading (0_Tutorial 1)";
    }
    if (scene == "0_Tutorial 1") {
        // The second tutorial won: the tutorial is played and the level after it opens.
        SavedKeys::Set(SavedKeys::playedTutorial, 1);
        const int n = LevelSelection::selectedLevel;
        // Progress is only ever raised: with level 1 selected, a stored 1 becomes 2, while a
        // stored 5 stays 5.
        if (SavedKeys::Get(SavedKeys::unlockLevels) <= n)
            SavedKeys::Set(SavedKeys::unlockLevels, n + 1);
        engine_.LoadScene("0_TutorialLevelComplete");
        return "the second tutorial taken as won; on to 0_TutorialLevelComplete";
    }
    if (scene == "0_TutorialLevelComplete") {
        GameManager::istutorial = false;
        GameManager::istutorial2 = false;
        return "next, on to " + NextAfterResult(engine_);
    }
    if (scene == "0_LevelCompleted") return "next, on to " + NextAfterResult(engine_);
    if (scene == "0_LevelFailed") {
        Loading::nextlevel = "0_LevelSelection";
        engine_.LoadScene("0_Loading");
        return "back to 0_Loading (0_LevelSelection)";
    }
    // Any other scene has no way on, and Tick then stays silent until the next load.
    return {};
}

std::string PlaceholderScenes::Tick() {
    const auto& loads = engine_.sceneLoads();
    if (loads.size() != scenesSeen_) {
        scenesSeen_ = loads.size();
        arrivedAt_ = engine_.unscaledTime();
        done_ = false;
    }
    // The button search comes last, so it is not run every frame during the wait. A scene reached
    // at 20.0 is looked at from 21.5 on.
    if (done_ || engine_.unscaledTime() < arrivedAt_ + kWait || !IsPlaceholder()) return {};
    // Set before going on, so the same scene is not handled again if its successor loads only in a
    // later frame.
    done_ = true;
    // Read before GoOn, which may change the active scene, so that the line names the scene being
    // left.
    const std::string scene = engine_.activeSceneName();
    const std::string way = GoOn();
    if (way.empty()) return {};
    return "walk: " + scene + " is a placeholder without buttons; " + way;
}

}  // namespace vx
