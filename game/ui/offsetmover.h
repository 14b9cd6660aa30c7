#pragma once
#include "platform/core/Core.h"

namespace vx {

class Renderer;

// Scrolls the texture of its renderer's material upwards with game time (water, clouds).
class offsetmover : public Component {
  public:
    float scrollSpeed = 0.5f;
    Ref<Renderer> rend;

    void Start() override;
    void Update() override;
};

}  // namespace vx
