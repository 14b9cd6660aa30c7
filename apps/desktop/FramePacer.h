#pragma once

namespace vx {

// Fixed logic steps from a display's irregular frames: real time accumulates and every whole
// step of it is due. After a stall no more than `maxSteps` run at once and the rest is dropped,
// so the game slows down rather than racing to catch up.
class FramePacer {
  public:
    explicit FramePacer(double step, int maxSteps = 4) : step_(step), maxSteps_(maxSteps) {}

    // Adds `realSeconds` (negative or not finite counts as 0) and returns the steps now due.
    int Advance(double realSeconds);
    double step() const { return step_; }

  private:
    double step_;
    int maxSteps_;
    double banked_ = 0;
};

}  // namespace vx
