/*
 * Normalises the given direction, so GetPoint's argument measures distance along the ray.
 */
#include "platform/render/Ray.h"

namespace vx {

Ray::Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}

}  // namespace vx
