#pragma once
#include <gtest/gtest.h>

#include "game/menus/LevelSelection.h"
#include "game/play/GameManager.h"
#include "game/play/HelicopterManager.h"
#include "platform/core/Core.h"

namespace vx::testing {

// The cut-down level scene under tests/game/play/content, loaded for level number N.
class LevelFixture : public ::testing::Test {
  protected:
    static EngineConfig Config() {
        EngineConfig cfg;
        cfg.contentDir = std::string(VX_SOURCE_DIR) + "/tests/game/play/content";
        return cfg;
    }
    LevelFixture() : engine(Config()) {}

    void Load(int levelNumber) {
        LevelSelection::selectedLevel = levelNumber;
        ASSERT_TRUE(engine.LoadSceneNow("level")) << Dump();
        engine.Step();
        gm = GameManager::_instance.get();
        ASSERT_NE(gm, nullptr);
    }
    std::string Dump() const { return const_cast<Engine&>(engine).log().Text(); }
    GameObject* Obj(const std::string& path) const { return engine.Find(path); }
    HelicopterManager* Heli() const { return HelicopterManager::_instance.get(); }
    // What a counted kill does before it asks for the targets.
    void Kill() {
        GameManager::EnemyCount += 1;
        GameManager::enemiesKilled += 1;
        GameManager::levelReward += 500;
        gm->CheckTargets();
    }
    // Starts the route and steps until the next arrival (or gives up after `seconds`).
    bool FlyToNextArea(double seconds = 10) {
        HelicopterManager* hm = Heli();
        hm->isGameStarted = true;
        const int before = gm->currentArea;
        for (double t = 0; t < seconds; t += engine.frameTime()) {
            engine.Step();
            if (gm->currentArea != before) return true;
        }
        return false;
    }

    Engine engine;
    GameManager* gm = nullptr;
};

}  // namespace vx::testing
