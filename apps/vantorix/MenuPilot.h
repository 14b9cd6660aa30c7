#pragma once
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace vx {

class Button;

// A player of the menus: it claims the welcome gift of a first start, names itself on the name
// page, presses Play on the menu, picks the world of the newest unlocked level, presses the newest
// unlocked level's card, plays on from the gun selection, claims the tutorial reward and the free
// gift and presses the result screens' and tutorial pop-ups' way on. It acts only through the input
// layer (presses of the buttons it can reach on the screen, typed characters), waits a moment after
// each scene change and between presses, and reads the screen to decide. It leaves level scenes
// with a level controller to the level autopilot.
class MenuPilot {
  public:
    explicit MenuPilot(Engine& engine);

    // Decides this frame's input; call once before each Step.
    void Tick();
    // What the pilot did since the last call, one phrase each.
    std::vector<std::string> TakeEvents();

    // The name it enters on the name page.
    static constexpr const char* kName = "Pilot";
    // Seconds it looks at a new scene before its first press, and between presses.
    static constexpr double kLookTime = 1.0;
    static constexpr double kPressPause = 1.0;

  private:
    // A button it can press now: shown, in front at its middle and taking touches.
    bool Reachable(const Button* button) const;
    Button* Find(const std::string& method) const;
    bool Press(const std::string& method);
    void Press(Button* button);
    // Per screen, the presses that lead on.
    bool OnMenu();
    bool OnWorldSelection();
    bool OnLevelSelection();
    bool OnAnyScreen();

    Engine& engine_;
    std::vector<Button*> buttons_;
    std::string scene_;
    size_t scenesSeen_ = 0;
    double nextPressAt_ = 0;
    bool typedName_ = false;
    std::vector<std::string> events_;
};

}  // namespace vx
