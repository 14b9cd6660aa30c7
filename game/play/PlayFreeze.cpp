/*
 * Saves and restores two pieces of play state, with frozen_ marking whether the saved values are
 * valid. Each page has its own copy, so overlapping pages must close in reverse order: the inner
 * one saves a scale of 0 and gives 0 back.
 */
#include "game/play/PlayFreeze.h"

#include "game/play/GameManager.h"
#include "game/weapons/RotationController.h"
#include "platform/core/Engine.h"

namespace vx {

namespace {

RotationController* Aiming() {
    GameManager* gm = GameManager::_instance.get();
    return gm ? gm->AimingInput() : nullptr;
}

}  // namespace

void PlayFreeze::Freeze(Engine& engine) {
    if (frozen_) return;
    frozen_ = true;
    timeScale_ = engine.timeScale();
    RotationController* aim = Aiming();
    aiming_ = aim && aim->enabled();
    if (aim) aim->SetEnabled(false);
    engine.SetTimeScale(0);
}

void PlayFreeze::Thaw(Engine& engine) {
    if (!frozen_) return;
    frozen_ = false;
    engine.SetTimeScale(timeScale_);
    // Looked up again instead of keeping a pointer from Freeze.
    if (RotationController* aim = Aiming()) aim->SetEnabled(aiming_);
}

}  // namespace vx
