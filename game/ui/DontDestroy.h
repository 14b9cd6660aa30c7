#pragma once
#include "platform/core/Core.h"

namespace vx {

// Keeps its object (and the tree it belongs to) across scene loads.
class DontDestroy : public Component {
  public:
    void Awake() override;
};

}  // namespace vx
