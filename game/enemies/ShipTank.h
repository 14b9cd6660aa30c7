#pragma once
#include "platform/core/Core.h"

namespace vx {

// The gun boat: from the first alert of the level on it fires three shots a cycle at random
// intervals; the second shot of each cycle hurts the player.
class ShipTank : public Component {
  public:
    bool isAlert = false;
    bool isActive = false;
    int randomShootTime = 0;

    static constexpr float kFirstWait = 1;
    static constexpr int kShortestWait = 4;
    static constexpr int kLongestWaitExclusive = 8;
    static constexpr float kHurt = 1;

    void Start() override;
    void Update() override;
    Routine CheckAnimations();
};

}  // namespace vx
