#pragma once
#include "platform/core/Core.h"

namespace vx {

class Camera;

// Holds a zombie's upper body at its aiming angle over the animated pose. Scenes leave it
// disabled; the behaviours enable it when the zombie takes its firing stance.
class BodyRotateSegmentEnemy : public Component {
  public:
    Ref<Transform> rotateSegment;
    float segmentRotateDegree = 0;
    float segmentRotateDegreeY = 0;
    Ref<Camera> cam;
    Ref<Component> orbitCameraComponent;
    Ref<Transform> targetPlayer;
    float damping = 0;

    // After the frame's animation, so the held angle wins over the clip.
    void LateUpdate() override;
};

}  // namespace vx
