#pragma once
#include <iosfwd>

#include "platform/math/Vector2.h"

namespace vx {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Positions are screen pixels, origin bottom-left.
struct Touch {
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Canceled;
    Vector2 position;
    Vector2 deltaPosition;  // movement since the previous frame; zero on Began
};

const char* TouchPhaseName(TouchPhase phase);
std::ostream& operator<<(std::ostream& os, TouchPhase phase);

}  // namespace vx
