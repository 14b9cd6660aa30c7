#pragma once
#include "game/enemies/FixedFireZombie.h"

namespace vx {

// Sniper zombie: fires from the scene's start, one shot per long reload-and-idle pause, hurting
// by the level's value.
class EnemySniper : public FixedFireZombie {
  public:
    Routine CheckAnimation();
};

}  // namespace vx
