#pragma once
#include "platform/core/Core.h"

namespace vx {

// Zombie behaviour; for now only the alert flag that the level's travel clears.
class EnemyHiding : public Component {
  public:
    bool isAlert = false;
};

}  // namespace vx
