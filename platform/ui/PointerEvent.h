#pragma once
#include "platform/math/Vector2.h"

namespace vx {

// What a widget learns about a press. Presses by object (scripts) have no screen position.
struct PointerEvent {
    int pointerId = 0;
    Vector2 position;
    bool hasPosition = false;
};

}  // namespace vx
