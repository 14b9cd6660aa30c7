#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/Touch.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace vx {

// A screen rectangle that follows the finger which went down inside it (aim zones). The finger
// is followed until it lifts, wherever it goes; fingers that went down outside are ignored,
// and so is any other finger while one is followed.
class TouchZone : public Component {
  public:
    // Screen pixels, origin bottom-left; with `normalized`, fractions 0..1 of the screen.
    Rect rect;
    bool normalized = false;

    // The followed finger's motion this frame, in pixels; zero without one.
    Vector2 GetDrag() const { return drag_; }
    bool IsTouching() const { return finger_ >= 0; }
    int fingerId() const { return finger_; }
    // The rectangle in screen pixels, for drawing the zone.
    Rect Describe() const;

    void OnEnable() override;
    void OnDisable() override;

    // Called by the InputSystem each frame with the reported touches.
    void Track(const std::vector<Touch>& touches, Vector2 screenSize);

  private:
    Rect PixelRect(Vector2 screenSize) const;
    Vector2 drag_;
    int finger_ = -1;
};

}  // namespace vx
