/*
 * Turns the object by a fixed angle per frame, so its speed follows the frame rate: 0.05 degrees
 * at 60 frames per second makes 3 degrees a second.
 */
#include "game/ui/wind_rot.h"

namespace vx {

void wind_rot::Update() {
    transform()->Rotate(Vector3::up(), kDegreesPerFrame, Space::Self);
}

VX_REFLECT(wind_rot) {}

}  // namespace vx
