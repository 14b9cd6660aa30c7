/*
 * Supplies a whole game's input before each engine step and reads what came of it afterwards.
 * BeforeStep remembers which GameManager the autopilot belongs to and in which scene it appeared;
 * AfterStep uses that scene and endTold_ to count each ended level once.
 */
#include "apps/vantorix/GameWalk.h"

#include "apps/vantorix/Narrator.h"
#include "game/menus/LevelSelection.h"
#include "game/play/GameManager.h"

namespace vx {

GameWalk::GameWalk(Engine& engine, Narrator& narrator, int levels)
    : engine_(engine),
      narrator_(narrator),
      levels_(levels),
      menus_(engine),
      placeholders_(engine) {}

void GameWalk::BeforeStep() {
    GameManager* gm = GameManager::_instance.get();
    // A new controller means a new level, so the pilot is rebuilt and the end may be told again.
    if (gm && gm != levelFor_.get()) {
        levelFor_ = gm;
        level_.emplace(engine_);
        levelScene_ = engine_.activeSceneName();
        endTold_ = false;
    }
    if (gm && level_) {
        level_->Tick();
        for (const auto& e : level_->TakeEvents()) narrator_.Say("player " + e);
    }
    menus_.Tick();
    for (const auto& e : menus_.TakeEvents()) narrator_.Say("player " + e);
}

void GameWalk::AfterStep() {
    if (narrator_.levelEnded() && !endTold_) {
        endTold_ = true;
        // An end in another scene, such as a tutorial, is marked as told but not counted.
        if (levelScene_ == kLevelScene) {
            ++levelsPlayed_;
            narrator_.Say("walk: level " + std::to_string(LevelSelection::selectedLevel) +
                          " has ended (" + std::to_string(levelsPlayed_) + " of " +
                          std::to_string(levels_) + ")");
        }
    }
    const std::string line = placeholders_.Tick();
    if (!line.empty()) narrator_.Say(line);
}

}  // namespace vx
