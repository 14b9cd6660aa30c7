#pragma once
#include "platform/core/Core.h"

namespace vx {

// The player figure: starts in its idle pose with a rifle.
class Player : public Component {
  public:
    Ref<GameObject> currentGun;

    static constexpr float kGunCheckDelay = 0.1f;

    void Start() override;
    void checkCurrentGun() {}  // nothing to check yet
};

}  // namespace vx
