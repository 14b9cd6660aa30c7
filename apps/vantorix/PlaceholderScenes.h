#pragma once
#include <string>

namespace vx {

class Engine;

// Stands in for screens whose scenes are still placeholders (no button and no level controller):
// after a moment in such a scene the walk goes on as the scene graph says the screen would, and
// stores what the screen would store on that way (the tutorial levels count as won). A scene
// with buttons or a level controller is always left to the players.
class PlaceholderScenes {
  public:
    explicit PlaceholderScenes(Engine& engine) : engine_(engine) {}

    // Call once a frame; returns what it did (a line to narrate) or an empty string.
    std::string Tick();

    // Seconds in a placeholder scene before the walk goes on.
    static constexpr double kWait = 1.5;

  private:
    bool IsPlaceholder() const;
    // The way on from the active scene; empty when the scene graph names none for it.
    std::string GoOn();

    Engine& engine_;
    size_t scenesSeen_ = 0;
    double arrivedAt_ = 0;
    bool done_ = false;
};

}  // namespace vx
