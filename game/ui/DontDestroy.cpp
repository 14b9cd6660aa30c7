/*
 * Marks the object on waking, ahead of any later scene load.
 */
#include "game/ui/DontDestroy.h"

namespace vx {

void DontDestroy::Awake() {
    engine().DontDestroyOnLoad(gameObject());
}

VX_REFLECT(DontDestroy) {}

}  // namespace vx
