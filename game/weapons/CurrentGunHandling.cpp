#include "game/weapons/CurrentGunHandling.h"

namespace vx {

VX_REFLECT(CurrentGunHandling) {
    t.Field("guns", &CurrentGunHandling::guns);
    t.Field("shooting", &CurrentGunHandling::shooting);
    t.Method("StopShoot", &CurrentGunHandling::StopShoot);
    t.Static("instance", &CurrentGunHandling::instance);
}

}  // namespace vx
