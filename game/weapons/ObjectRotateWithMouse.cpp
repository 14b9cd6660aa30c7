/*
 * Mouse movement, scaled by speed and frame time, turns the object without any button: horizontal
 * movement about the world x axis, vertical about y.
 */
#include "game/weapons/ObjectRotateWithMouse.h"

#include "platform/input/Input.h"

namespace vx {

void ObjectRotateWithMouse::Update() {
    const float step = RotationSpeed * engine().deltaTime();
    transform()->Rotate({Input::GetAxis("Mouse X") * step, Input::GetAxis("Mouse Y") * step, 0},
                        Space::World);
}

VX_REFLECT(ObjectRotateWithMouse) {
    t.Field("RotationSpeed", &ObjectRotateWithMouse::RotationSpeed);
}

}  // namespace vx
