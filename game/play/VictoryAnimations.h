#pragma once
#include "platform/core/Core.h"

namespace vx {

// The victory banner of the level scene: hidden when the scene starts, its bars slide in from
// either side and its title springs in when the level controller shows it.
class VictoryAnimations : public Component {
  public:
    Ref<GameObject> imageTop, imageBottom, victoryTitle;

    void Start() override;

    static constexpr float kTopFromX = -800, kBottomFromX = 900;
    static constexpr float kSlideTime = 0.4f, kSlideDelay = 0.5f;
    static constexpr float kTitleFromScale = 2.5f, kTitleTime = 1.0f;
};

}  // namespace vx
