#pragma once
#include "platform/core/Core.h"

namespace vx {

// A rate button anywhere in the menus: it opens the rate prompt until the player has rated or
// thanked, and stops taking presses from then on.
class RateBtnHandler : public Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // The click action attached when the scene starts.
    void OnClick();
    void OnRateSuccess();
};

}  // namespace vx
