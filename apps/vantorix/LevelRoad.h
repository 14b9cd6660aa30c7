#pragma once
#include <cstddef>
#include <string>

namespace vx {

class Engine;

// The scenes one play goes through: the level or tutorial scenes, the screens that end them, and
// the loading screen on its way to a level scene. The play is over once any other scene loads,
// or the loading screen is asked for anything else. A loading scene without its loading screen
// (a bare build) is stood in for: the road opens its target a frame after it loaded.
class LevelRoad {
  public:
    explicit LevelRoad(Engine& engine);

    // Call after each frame.
    void Follow();
    bool over() const { return over_; }

    static bool IsLevelScene(const std::string& name);

  private:
    bool OnTheRoad(const std::string& name) const;

    Engine& engine_;
    size_t seen_ = 0;
    bool over_ = false;
    bool standIn_ = false;
};

}  // namespace vx
