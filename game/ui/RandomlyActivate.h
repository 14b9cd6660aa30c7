#pragma once
#include <vector>

#include "platform/core/Core.h"

namespace vx {

// Chooses one of several alternative enemy bodies; for now the fields the level's travel reads.
class RandomlyActivate : public Component {
  public:
    std::vector<Ref<GameObject>> allObjects;
    bool machineGunEnemyType = false;
};

}  // namespace vx
