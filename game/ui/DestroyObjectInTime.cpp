/*
 * Hands the delayed removal to the engine, so no countdown runs here.
 */
#include "game/ui/DestroyObjectInTime.h"

namespace vx {

void DestroyObjectInTime::Start() {
    engine().Destroy(gameObject(), time);
}

VX_REFLECT(DestroyObjectInTime) {
    t.Field("time", &DestroyObjectInTime::time);
}

}  // namespace vx
