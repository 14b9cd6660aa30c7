#pragma once
#include "platform/core/Core.h"

namespace vx {

// Hides a waypoint marker in play.
class DisableWaypoints : public Component {
  public:
    void Start() override;
};

}  // namespace vx
