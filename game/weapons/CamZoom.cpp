#include "game/weapons/CamZoom.h"

namespace vx {

VX_REFLECT(CamZoom) {
    t.Field("zooming", &CamZoom::zooming);
    t.Method("ZoomOut", &CamZoom::ZoomOut);
    t.Static("instance", &CamZoom::instance);
}

}  // namespace vx
