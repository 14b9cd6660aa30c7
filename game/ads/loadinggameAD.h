#pragma once
#include "platform/core/Core.h"

namespace vx {

// Shows a page ad when its object starts.
class loadinggameAD : public Component {
  public:
    void Start() override;
};

}  // namespace vx
