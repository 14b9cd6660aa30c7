#pragma once
#include "game/enemies/RunnerBase.h"

namespace vx {

// The runner that ducks: runs to cover on the alert, fires once it faces its stance, and ducks
// for 8 s in the middle of each volley.
class EnemyHideShoot : public RunnerBase {
  public:
    static constexpr float kHideTime = 8.0f;

    Routine StartShooting();

  protected:
    // The yaw is tested before this frame's turn, so the volley starts on the frame after the
    // turn brings it into the window.
    bool ReadyToFire() override;
};

}  // namespace vx
