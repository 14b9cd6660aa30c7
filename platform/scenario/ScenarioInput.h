#pragma once
#include <functional>
#include <map>

#include "platform/math/Vector2.h"

namespace vx {

class Engine;
class InputSystem;
struct ScenarioStep;

// Carries out a scenario's input steps: feeds touches, the mouse and the back key to the
// InputSystem and presses widgets through the UISystem. Gestures (touch, drag, back) step the
// frames they need, through `stepFrame`, so they are over when the next step begins.
class ScenarioInput {
  public:
    ScenarioInput(Engine& engine, std::function<void()> stepFrame)
        : engine_(engine), stepFrame_(std::move(stepFrame)) {}

    // ScenarioError when a widget or touch zone path does not resolve.
    void Execute(const ScenarioStep& step);

  private:
    InputSystem& input() const;
    // The step's screen point: "at", or the centre of the touch zone it names.
    Vector2 Where(const ScenarioStep& step) const;

    Engine& engine_;
    std::function<void()> stepFrame_;
    std::map<int, Vector2> fingers_;  // where each finger the scenario put down was last fed
};

}  // namespace vx
