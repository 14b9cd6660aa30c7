#pragma once
#include <vector>

#include "platform/core/Core.h"

namespace vx {

// The player's weapon set; for now the gun list and the fire-button release.
class CurrentGunHandling : public Component {
  public:
    static inline Ref<CurrentGunHandling> instance;
    std::vector<Ref<GameObject>> guns;
    bool shooting = false;
    void Awake() override { instance = this; }
    void StopShoot() { shooting = false; }
};

}  // namespace vx
