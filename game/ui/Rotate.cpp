/*
 * Turns the object each frame by Speed scaled with the frame time.
 */
#include "game/ui/Rotate.h"

namespace vx {

void Rotate::Update() {
    transform()->Rotate(Vector3::up(), Speed * engine().deltaTime(), Space::Self);
}

VX_REFLECT(Rotate) {
    t.Field("Speed", &Rotate::Speed);
}

}  // namespace vx
