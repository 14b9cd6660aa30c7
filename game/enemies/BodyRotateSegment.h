#pragma once
#include "platform/core/Core.h"

namespace vx {

class Camera;

// Makes a segment of the player's figure follow the aiming rig: the segment takes the local
// angles of the camera's parent after each frame's animation.
class BodyRotateSegment : public Component {
  public:
    Ref<Transform> rotateSegment;
    Ref<Camera> cam;
    Ref<Component> orbitCameraComponent;

    static constexpr const char* kCameraName = "Camera";

    void Start() override;
    void LateUpdate() override;
};

}  // namespace vx
