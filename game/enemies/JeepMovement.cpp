/*
 * Steps the object toward target by speed times the frame time; MoveTowards does not overshoot, so
 * it settles on the point.
 */
#include "game/enemies/JeepMovement.h"

namespace vx {

void JeepMovement::Update() {
    if (!target) return;
    Transform* self = transform();
    self->SetPosition(
        Vector3::MoveTowards(self->position(), target->position(), speed * engine().deltaTime()));
}

VX_REFLECT(JeepMovement) {
    t.Field("target", &JeepMovement::target);
    t.Field("speed", &JeepMovement::speed);
}

}  // namespace vx
