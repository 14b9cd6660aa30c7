#pragma once
#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace vx {

// The root of a screen-space user interface. Widgets under it are laid out in canvas units
// (1280 x 800 by default) and scaled to the screen size, which headless runs take from the
// "screenWidth" / "screenHeight" settings. A canvas under another canvas is laid out as an
// ordinary rectangle of its parent and draws in its parent's order.
class Canvas : public Component {
  public:
    Vector2 referenceResolution{1280, 800};
    bool scaleWithScreenSize = true;
    // 0 matches the screen width, 1 the height; in between blends them logarithmically.
    float matchWidthOrHeight = 0.5f;
    float constantScale = 1;  // screen pixels per unit when not scaling with the screen
    int sortingOrder = 0;     // root canvases draw in ascending order

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas in its own units: the screen divided by the scale factor.
    Vector2 size() const;
    Vector2 screenSize() const;
    Vector2 CanvasToScreen(Vector2 p) const { return p * scaleFactor(); }
    Vector2 ScreenToCanvas(Vector2 p) const { return p / scaleFactor(); }
    bool isRootCanvas() const;
};

}  // namespace vx
