#pragma once
#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace vx {

class Canvas;

// The rectangle of a widget in its parent, in canvas units. The pivot sits at the anchor point
// of the parent's rectangle plus anchoredPosition; the transform's local position adds to that
// and its local scale scales the rectangle (and its children) about the pivot, so tweens that
// move or scale a widget in local space work on it. With `stretch` the rectangle fills its
// parent (size is then ignored). Objects in between without a UIRect pass their parent's
// rectangle through; the root canvas's rectangle is the whole canvas.
class UIRect : public Component {
  public:
    Vector2 anchoredPosition;
    Vector2 size{100, 100};
    Vector2 pivot{0.5f, 0.5f};   // 0..1 inside the rectangle
    Vector2 anchor{0.5f, 0.5f};  // 0..1 inside the parent's rectangle
    bool stretch = false;

    // Origin bottom-left, in the root canvas's units.
    Rect CanvasRect() const;
    // Screen pixels, origin bottom-left.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vector2 p) const { return ScreenRect().Contains(p); }
    // The root canvas above, or nullptr.
    Canvas* canvas() const;

    // Where an object's rectangle is: the pivot point, the accumulated scale, and the rectangle
    // around the pivot before scaling.
    struct Frame {
        const Canvas* canvas = nullptr;
        Vector2 origin;
        Vector2 scale{1, 1};
        Rect local;
        Rect Placed() const;
    };
    static Frame FrameOf(const GameObject* g);
};

}  // namespace vx
