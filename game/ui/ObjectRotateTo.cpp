/*
 * Turns the object every frame by three per-axis speeds, each multiplied by the frame time so the
 * spin keeps its pace at any frame rate.
 */
#include "game/ui/ObjectRotateTo.h"

namespace vx {

void ObjectRotateTo::Update() {
    const float dt = engine().deltaTime();
    transform()->Rotate(Vector3(xSpeed * dt, ySpeed * dt, zSpeed * dt), Space::Self);
}

VX_REFLECT(ObjectRotateTo) {
    t.Field("xSpeed", &ObjectRotateTo::xSpeed);
    t.Field("ySpeed", &ObjectRotateTo::ySpeed);
    t.Field("zSpeed", &ObjectRotateTo::zSpeed);
}

}  // namespace vx
