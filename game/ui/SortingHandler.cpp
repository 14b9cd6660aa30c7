/*
 * Copies the configured sorting order to the object's renderer once at start, if there is one.
 */
#include "game/ui/SortingHandler.h"

#include "platform/render/Renderer.h"

namespace vx {

void SortingHandler::Start() {
    if (auto* r = GetComponent<Renderer>()) r->sortingOrder = sortingOrder;
}

VX_REFLECT(SortingHandler) {
    t.Field("sortingOrder", &SortingHandler::sortingOrder);
}

}  // namespace vx
