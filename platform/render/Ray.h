#pragma once
#include "platform/math/Vector3.h"

namespace vx {

// A half-line from origin; the direction is kept normalised.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Ray() = default;
    Ray(Vector3 o, Vector3 d);
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace vx
