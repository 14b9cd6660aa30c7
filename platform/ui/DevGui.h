#pragma once
#include <string>

#include "platform/math/Rect.h"

namespace vx {

// Immediate-mode widgets for developer panels, called from Update. Rectangles are screen
// pixels with the origin top-left, as immediate-mode GUIs place them. They ignore the canvas
// widgets: a press counts here even when a widget takes it too.
class DevGui {
  public:
    // True on the frame a new press (touch or left mouse button) lands inside `rect`.
    static bool Button(const Rect& rect, const std::string& label);
};

}  // namespace vx
