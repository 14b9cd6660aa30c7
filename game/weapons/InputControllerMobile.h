#pragma once
#include <string>

#include "platform/core/Core.h"

namespace vx {

class RotationController;
class TouchZone;

// Turns the drag of the finger that went down in the aim zone into the rig's aim input. The
// rig receives (drag x, -drag y) x TouchSensMult: a finger moving right turns right, and with
// screen y growing upwards a finger moving down aims up.
class InputControllerMobile : public Component {
  public:
    Ref<RotationController> RController;
    Ref<TouchZone> touchAim;
    Ref<TouchZone> touchShoot, touchZoom, touchJump, touchSwitch;
    std::string ImgButton;
    float TouchSensMult = 0.05f;
    Vector2 aimdir;

    static constexpr int kFrameRate = 60;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace vx
