#pragma once
#include <optional>

#include "apps/vantorix/Autopilot.h"
#include "apps/vantorix/LevelRoad.h"

namespace vx {

class Engine;
class Narrator;
class RunClock;

// One level as `vantorix play --level N` plays it: the level scene (the first tutorial for level
// 1) loaded with the level selected, then frame after frame the autopilot's input, the engine's
// step, the run's clock, the narration and the road that says when the play is over.
class LevelPlay {
  public:
    LevelPlay(Engine& engine, RunClock& clock, Narrator& narrator);

    // The scene the level starts in.
    static const char* SceneFor(int level);
    // Selects the level and loads its scene at once; false when the scene does not load.
    bool Load(int level);

    // The pilot's input for the frame; call once before each Step.
    void BeforeStep();
    // The clock, the narration and the road; call once after each Step.
    void AfterStep();
    // One whole frame.
    void Frame();
    bool over() const { return road_.over(); }

  private:
    Engine& engine_;
    RunClock& clock_;
    Narrator& narrator_;
    LevelRoad road_;
    std::optional<Autopilot> pilot_;
};

}  // namespace vx
