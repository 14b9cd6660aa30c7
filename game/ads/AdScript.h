#pragma once
#include "platform/core/Core.h"

namespace vx {

// Shows a page ad each time its object becomes active.
class AdScript : public Component {
  public:
    void OnEnable() override;
};

}  // namespace vx
