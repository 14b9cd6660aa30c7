#include "game/weapons/BulletPointRayCast.h"

namespace vx {

VX_REFLECT(BulletPointRayCast) {
    t.Field("swipeHelp", &BulletPointRayCast::swipeHelp);
    t.Field("canStartHelp", &BulletPointRayCast::canStartHelp);
    t.Method("CheckControls", &BulletPointRayCast::CheckControls);
}

}  // namespace vx
