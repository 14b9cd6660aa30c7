#pragma once
#include "platform/core/Core.h"

namespace vx {

// On the first launch: leaves full-screen mode, then enters it a second later and remembers
// that it did, so later launches leave the screen mode alone.
class FullScreenController : public Component {
  public:
    void Awake() override;
    void ShowFullScreen();
};

}  // namespace vx
