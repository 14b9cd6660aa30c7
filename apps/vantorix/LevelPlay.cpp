/*
 * Drives one level frame by frame: the pilot's input, the engine's step, then clock, narration and
 * road. Load must succeed first, since it creates the pilot; without one BeforeStep gives no
 * input.
 */
#include "apps/vantorix/LevelPlay.h"

#include "apps/vantorix/Narrator.h"
#include "apps/vantorix/PlaySession.h"
#include "apps/vantorix/RunClock.h"
#include "game/menus/LevelSelection.h"
#include "game/play/GameManager.h"
#include "game/play/TutorialScenes.h"
#include "platform/core/Core.h"

namespace vx {

LevelPlay::LevelPlay(Engine& engine, RunClock& clock, Narrator& narrator)
    : engine_(engine), clock_(clock), narrator_(narrator), road_(engine) {}

const char* LevelPlay::SceneFor(int level) {
    return level == 1 ? TutorialScenes::kFirst : PlaySession::kLevelScene;
}

bool LevelPlay::Load(int level) {
    // Statics start afresh with the engine, so the selection is made after it is built.
    LevelSelection::selectedLevel = level;
    // Set before the load, so that whatever the scene runs while loading already sees the right
    // level and mode.
    GameManager::istutorial = level == 1;
    const bool loaded = engine_.LoadSceneNow(SceneFor(level));
    // Polled even after a failed load, before the caller hears of it.
    narrator_.Poll();
    if (loaded) pilot_.emplace(engine_);
    return loaded;
}

void LevelPlay::BeforeStep() {
    if (!pilot_) return;
    pilot_->Tick();
    for (const auto& e : pilot_->TakeEvents()) narrator_.Say("player " + e);
}

void LevelPlay::AfterStep() {
    clock_.Advance(engine_.frameTime());
    narrator_.Poll();
    road_.Follow();
}

void LevelPlay::Frame() {
    BeforeStep();
    engine_.Step();
    AfterStep();
}

}  // namespace vx
