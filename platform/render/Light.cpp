#include "platform/render/Light.h"

#include "platform/core/Core.h"

namespace vx {

VX_REFLECT(Light) {
    // "type" names the component in scene files.
    t.Field("lightType", &Light::type);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("range", &Light::range);
    t.Field("spotAngle", &Light::spotAngle);
}

}  // namespace vx
