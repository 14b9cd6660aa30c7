#pragma once
#include "platform/core/Core.h"

namespace vx {

class Camera;

// Turns a crosshair segment with the aiming rig, the parent of the camera named "Camera".
class CursorRotationSegment : public Component {
  public:
    Ref<GameObject> rotateSegment;
    Ref<Camera> cam;
    Ref<GameObject> orbitCameraComponent;

    void Start() override;
    // After the frame's animation, so the rig's pose of this frame is the one copied.
    void LateUpdate() override;
};

}  // namespace vx
