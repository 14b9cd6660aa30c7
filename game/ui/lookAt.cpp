/*
 * Turns the object towards the player each frame; without one it keeps its rotation.
 */
#include "game/ui/lookAt.h"

namespace vx {

void lookAt::Update() {
    if (const Transform* target = player.get()) transform()->LookAt(*target);
}

VX_REFLECT(lookAt) {
    t.Field("player", &lookAt::player);
}

}  // namespace vx
