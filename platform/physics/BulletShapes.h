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

// Exact entry of a ray (unit direction) into a shape at `pose`; false when the ray starts
// inside or misses. Bullet's convex cast stops within a tolerance of curved surfaces, so its
// answer is replaced by this one when both agree on the shape.
bool RayIntoShape(const Collider::WorldShape& s, const btTransform& pose, Vector3 origin,
                  Vector3 dir, float& t, Vector3& normal);

}  // namespace vx
