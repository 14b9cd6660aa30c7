/*
 * Switches off the object's renderer at start; the object itself stays active.
 */
#include "game/play/DisableWaypoints.h"

#include "platform/render/Renderer.h"

namespace vx {

void DisableWaypoints::Start() {
    if (auto* r = GetComponent<Renderer>()) r->SetEnabled(false);
}

VX_REFLECT(DisableWaypoints) {}

}  // namespace vx
