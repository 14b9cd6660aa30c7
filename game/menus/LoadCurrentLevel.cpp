/*
 * Compares the card's level with the stored progress to show the lock and refuse presses, then
 * leaves the chosen level, the tutorial flags and the target scene in statics before it opens the
 * loading scene.
 */
#include "game/menus/LoadCurrentLevel.h"

#include "game/menus/LevelSelection.h"
#include "game/menus/Loading.h"
#include "game/menus/MenuSteps.h"
#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "platform/ui/Text.h"

namespace vx {

bool LoadCurrentLevel::Locked() const {
    // With 3 stored, level 3 is open and level 4 is locked.
    return SavedKeys::Get(SavedKeys::unlockLevels) < currentLevel;
}

void LoadCurrentLevel::Start() {
    MenuSteps::SetActive(lockImg, Locked());
    if (levelNum) levelNum->text = std::to_string(currentLevel);
}

void LoadCurrentLevel::LoadLevel() {
    if (Locked()) return;
    LevelSelection::selectedLevel = currentLevel;
    MenuSteps::FadeBackground();
    // The wait gives the fade time to show. LoadNext is named by a string here, so renaming it
    // means changing this line too.
    Invoke("LoadNext", 0.3f);
}

void LoadCurrentLevel::LoadNext() {
    LevelSelection::selectedLevel = currentLevel;
    // Only level 1 is a tutorial; a tutorial left early must not carry into another level.
    GameManager::istutorial = currentLevel == 1;
    GameManager::istutorial2 = false;
    // Set before LoadScene, because the loading screen takes its target from this static.
    Loading::nextlevel = currentLevel == 1 ? "0_Tutorial" : "0_InGame";
    engine().LoadScene("0_Loading");
}

VX_REFLECT(LoadCurrentLevel) {
    t.Field("currentLevel", &LoadCurrentLevel::currentLevel);
    t.Field("levelNum", &LoadCurrentLevel::levelNum);
    t.Field("lockImg", &LoadCurrentLevel::lockImg);
    t.Method("LoadLevel", &LoadCurrentLevel::LoadLevel);
    t.Method("LoadNext", &LoadCurrentLevel::LoadNext);
}

}  // namespace vx
