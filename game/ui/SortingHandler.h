#pragma once
#include "platform/core/Core.h"

namespace vx {

// Puts the 3D text on its object in front of (or behind) other renderers.
class SortingHandler : public Component {
  public:
    int sortingOrder = 0;

    void Start() override;
};

}  // namespace vx
