#pragma once
#include "platform/core/Core.h"

namespace vx {

// A button that opens the game services' leaderboard screen through the ad manager.
class ShowLBHandler : public Component {
  public:
    void Start() override;
    // The click action attached when the scene starts.
    void OnClick();
};

}  // namespace vx
