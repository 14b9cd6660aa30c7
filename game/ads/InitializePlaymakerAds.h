#pragma once
#include "platform/core/Core.h"

namespace vx {

// Starts the ad service when its object starts.
class InitializePlaymakerAds : public Component {
  public:
    void Start() override;
};

}  // namespace vx
