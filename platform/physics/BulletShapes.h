#pragma once
#include <memory>

#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

class btConvexShape;
class btTransform;

// Collider shapes in Bullet's terms: the convex shape the world builds for one, and the exact
// entry of a ray into it.
namespace vx {

// Null for a shape of type None.
std::unique_ptr<btConvexShape> MakeShape(const Collider::WorldShape& w);

// Exact entry of a ray (unit direction) into a shape at `pose`: the distance along the ray and
// the outward normal there; false when the ray misses or starts inside (a start on the surface,
// heading in, enters at 0). Rays use this rather than Bullet's convex cast, which reports hits
// within a tolerance of the surface: shots through the air beside a crate's corner.
bool RayIntoShape(const Collider::WorldShape& s, const btTransform& pose, Vector3 origin,
                  Vector3 dir, float& t, Vector3& normal);

}  // namespace vx
