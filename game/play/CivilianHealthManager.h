#pragma once
#include "platform/core/Core.h"

namespace vx {

class Image;

// Drains the civilians' health bar; the level is lost when it runs out.
class CivilianHealthManager : public Component {
  public:
    Ref<Image> healthBar;
    static constexpr float kDrainPerSecond = 0.005f;

    void Start() override;
    void OnEnable() override;
    Routine Drain();
};

}  // namespace vx
