#pragma once
#include "platform/core/Core.h"

namespace vx {

// Keeps its object facing the player.
class lookAt : public Component {
  public:
    Ref<Transform> player;
    void Update() override;
};

}  // namespace vx
