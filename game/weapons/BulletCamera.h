#pragma once
#include "platform/core/Core.h"

namespace vx {

class Camera;

// A small slow-motion shot: from its start it slows the game to a fifth and spins about the
// world's up axis. It leaves the time scale for whoever ends the effect.
class BulletCamera : public Component {
  public:
    bool iscameraRotate = false;
    Ref<Camera> cam;

    static constexpr float kTimeScale = 0.2f;
    static constexpr float kDegreesPerSecond = 50;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace vx
