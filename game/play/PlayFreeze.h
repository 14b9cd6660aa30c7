#pragma once

namespace vx {

class Engine;

// What a page over the level stops while it shows and gives back when it closes: the game's time
// scale and the drag-to-aim input, as they were when it opened.
class PlayFreeze {
  public:
    // Saves both, then stops aiming and time. While frozen, a second call changes nothing, so a
    // page opened twice still gives back the state from before the first.
    void Freeze(Engine& engine);
    // Gives back what Freeze saved; nothing when not frozen.
    void Thaw(Engine& engine);
    bool frozen() const { return frozen_; }

  private:
    bool frozen_ = false;
    float timeScale_ = 1;
    bool aiming_ = false;
};

}  // namespace vx
