#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/ads/AdManager.h"
#include "game/menus/LevelSelection.h"
#include "game/play/GameManager.h"
#include "game/play/Timer.h"
#include "platform/core/Core.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace vx::testing {

// A result screen of the real content, opened after a level with the given results, as the
// level scene leaves them in the class statics.
class ResultScreenFixture : public ::testing::Test {
  protected:
    struct Results {
        int level = 2;
        int kills = 0, headShots = 0, levelReward = 0;
        float minutes = 0, seconds = 0;
    };
    static void Finish(const Results& r) {
        LevelSelection::selectedLevel = r.level;
        GameManager::enemiesKilled = r.kills;
        GameManager::headShot = r.headShots;
        GameManager::levelReward = r.levelReward;
        Timer::Minutes = r.minutes;
        Timer::Seconds = r.seconds;
    }
    // The ad orchestration of the start scene, which lives through every scene load.
    AdManager* AddAdManager() {
        GameObject* g = engine.CreateObject("AdManager");
        return g->AddComponent<AdManager>();
    }
    void Open(const std::string& scene) {
        ASSERT_TRUE(engine.LoadSceneNow(scene)) << Dump();
        engine.Step();
    }
    // The scene a fresh run of `scene` is in after its screen's `press` and `after` seconds.
    template <class Screen>
    static std::string SceneAfterPressing(const std::string& scene, void (Screen::*press)(),
                                          double after) {
        Engine e;
        if (!e.LoadSceneNow(scene)) return "<" + scene + " did not load>";
        e.Step();
        Screen* screen = e.FindObjectOfType<Screen>();
        if (!screen) return "<no screen in " + scene + ">";
        (screen->*press)();
        e.Advance(after);
        e.Step();
        return e.activeSceneName();
    }
    std::string Dump() { return engine.log().Text(); }
    // The object at `path`, shown or hidden.
    GameObject* Obj(const std::string& path) const {
        GameObject* at = nullptr;
        size_t from = 1;
        while (from <= path.size()) {
            const size_t to = std::min(path.find('/', from), path.size());
            const std::string name = path.substr(from, to - from);
            GameObject* next = nullptr;
            if (!at) {
                for (GameObject* g : engine.LiveObjects())
                    if (!g->parent() && g->name == name) next = g;
            } else {
                for (GameObject* g : at->children())
                    if (g->name == name) next = g;
            }
            if (!next) return nullptr;
            at = next;
            from = to + 1;
        }
        return at;
    }
    bool Shown(const std::string& path) const {
        GameObject* g = Obj(path);
        return g && g->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) const {
        GameObject* g = Obj(path);
        Text* t = g ? g->GetComponent<Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }

    Engine engine;
};

}  // namespace vx::testing
