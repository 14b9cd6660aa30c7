#pragma once
#include "platform/core/Core.h"

namespace vx {

// Menu preview: a press on the object (its collider, seen from the main camera) and a drag
// turn it about the world vertical through its position.
class MouseDragRotate : public Component {
  public:
    float rotationSpeed = 0.1f;

    void Update() override;
    bool dragging() const { return dragging_; }

  private:
    bool PressedOnThis() const;
    bool dragging_ = false;
};

}  // namespace vx
