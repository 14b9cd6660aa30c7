#pragma once
#include <optional>
#include <string>

#include "apps/vantorix/Autopilot.h"
#include "apps/vantorix/MenuPilot.h"
#include "apps/vantorix/PlaceholderScenes.h"
#include "platform/core/Object.h"

namespace vx {

class Engine;
class GameManager;
class Narrator;

// The whole game walked from the start scene: the menu pilot goes through the screens, a level
// autopilot plays each level (a fresh one for each level controller), and placeholder screens
// are passed the way the scene graph says. It counts the levels of the level scene that come to
// an end, won or lost.
class GameWalk {
  public:
    GameWalk(Engine& engine, Narrator& narrator, int levels);

    // The frame's input; call once before each Step.
    void BeforeStep();
    // Placeholder screens and the count of levels; call once after each Step and Poll.
    void AfterStep();

    bool done() const { return levelsPlayed_ >= levels_; }
    int levelsPlayed() const { return levelsPlayed_; }

    static constexpr const char* kLevelScene = "0_InGame";

  private:
    Engine& engine_;
    Narrator& narrator_;
    int levels_;
    int levelsPlayed_ = 0;
    MenuPilot menus_;
    PlaceholderScenes placeholders_;
    std::optional<Autopilot> level_;
    Ref<GameManager> levelFor_;
    std::string levelScene_;
    bool endTold_ = false;
};

}  // namespace vx
