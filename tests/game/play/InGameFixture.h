#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/menus/LevelSelection.h"
#include "game/play/GameManager.h"
#include "game/play/HelicopterManager.h"
#include "game/play/TextTyper.h"
#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace vx::testing {

// The game's real level scene "0_InGame" from content/, played for level number N.
class InGameFixture : public ::testing::Test {
  protected:
    void Load(int levelNumber) {
        level = levelNumber;
        LevelSelection::selectedLevel = levelNumber;
        ASSERT_TRUE(engine.LoadSceneNow("0_InGame")) << Dump();
        engine.Step();
        gm = GameManager::_instance.get();
        ASSERT_NE(gm, nullptr);
    }
    std::string Dump() { return engine.log().Text(); }
    HelicopterManager* Heli() const { return HelicopterManager::_instance.get(); }

    // Steps frames until `done` holds, for at most `seconds`; true when it held.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t <= seconds; t += engine.frameTime()) {
            if (done()) return true;
            engine.Step();
        }
        return done();
    }
    // Waits for the button to show and presses it through the UI layer, as a finger would.
    bool PressWhenShown(GameObject* button, double seconds = 15) {
        if (!button) return false;
        if (!StepUntil([&] { return button->activeInHierarchy(); }, seconds)) return false;
        return engine.system<UISystem>()->Click(button);
    }
    GameObject* SecondCardContinue() const {
        auto* typer = gm->levelIntroText2->gameObject()->GetComponent<TextTyper>();
        return typer ? typer->ContinueGameBtn.get() : nullptr;
    }
    GameObject* Level4Continue() const {
        auto* b = gm->level4Popup->GetComponentInChildren<Button>(true);
        return b ? b->gameObject() : nullptr;
    }
    // The intro as a player gets through it: the card's continue, then the second card's or the
    // level-4 pop-up's, until the HUD is up.
    void PlayIntro() {
        ASSERT_TRUE(PressWhenShown(gm->ContinueGameBtn.get())) << "the card's continue";
        if (level == 2 || level == 3) {
            ASSERT_TRUE(PressWhenShown(SecondCardContinue())) << "the second card's continue";
        }
        if (level == 4) {
            ASSERT_TRUE(PressWhenShown(Level4Continue())) << "the pop-up's continue";
        }
        ASSERT_TRUE(StepUntil([&] { return gm->_hud->activeInHierarchy(); }, 2)) << "the HUD";
    }
    // A kill as a shot object counts it.
    void Kill() {
        GameManager::EnemyCount += 1;
        GameManager::enemiesKilled += 1;
        GameManager::levelReward += 500;
        GameManager::_instance->CheckTargets();
    }
    bool FlyToNextArea(double seconds) {
        const int before = gm->currentArea;
        return StepUntil([&] { return gm->currentArea != before; }, seconds);
    }

    Engine engine;
    GameManager* gm = nullptr;
    int level = 0;
};

}  // namespace vx::testing
