/*
 * Rewrites the world rotation each frame with the same pitch and yaw and a roll of zero.
 */
#include "game/weapons/CrossHairRotation.h"

namespace vx {

void CrossHairRotation::Update() {
    const Vector3 e = transform()->eulerAngles();
    transform()->SetEulerAngles({e.x, e.y, 0});
}

VX_REFLECT(CrossHairRotation) {}

}  // namespace vx
