#pragma once
#include <cstdint>

namespace vx {

class Engine;
class InputSystem;

// Input that plays itself frame by frame, such as a recorded script. The InputSystem drives it:
// Feed queues what is due before the frame's queue is applied, so it is seen that same frame;
// AfterInput runs once the frame's input is in place (widget presses read it).
class InputFeed {
  public:
    virtual ~InputFeed() = default;
    // Rewinds; playback counts frames and time from the frame after this call.
    virtual void Start(uint64_t frameCount, double unscaledTime) = 0;
    virtual void Feed(InputSystem& input, uint64_t frameCount, double unscaledTime) = 0;
    virtual void AfterInput(Engine& engine) = 0;
    virtual bool finished() const = 0;
};

}  // namespace vx
