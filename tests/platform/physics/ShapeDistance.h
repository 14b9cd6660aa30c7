#pragma once
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace vx::test {

// A point or direction in double precision.
struct Vec3d {
    double x = 0, y = 0, z = 0;
    Vec3d() = default;
    Vec3d(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    explicit Vec3d(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
};

// A collider's world shape as a signed distance field in double precision: a reference for
// rays that shares nothing with the engine's ray code. The shape is convex, so its distance
// along a ray is a convex function of the ray parameter and can be searched without any
// formula for the entry point.
class ShapeDistance {
  public:
    explicit ShapeDistance(const Collider::WorldShape& shape);

    // Negative inside.
    double At(Vec3d worldPoint) const;
    // The lowest distance along origin + t * dir for t in [0, length] (dir of unit length);
    // exact up to 1, while a farther miss may read less than it is, but never less than 1.
    double Lowest(Vec3d origin, Vec3d dir, double length) const;
    // The first t in [0, length] where the distance falls to `level` or below; a negative
    // value when there is none.
    double FirstAt(Vec3d origin, Vec3d dir, double length, double level) const;
    // Whether `normal` is the outward normal at `worldPoint` on the surface, within `angle`
    // radians; on a box's edge any face within `tolerance` of the point will do.
    bool NormalFits(Vec3d worldPoint, Vector3 normal, double tolerance, double angle) const;

  private:
    Vec3d Local(Vec3d worldPoint) const;
    double LocalAt(Vec3d p) const;
    // A lower bound of the distance along the ray: the segment's closest approach to the centre.
    double Apart(Vec3d origin, Vec3d dir, double length) const;
    double ArgLowest(Vec3d origin, Vec3d dir, double length, double& lowest) const;

    Collider::ShapeType type_;
    Vec3d position_;
    Vec3d axes_[3];                    // the shape's local axes in world space
    Vec3d half_;                       // box
    double radius_ = 0, segment_ = 0;  // capsule: half the length of its axis segment
    int direction_ = 1;
    double reach_ = 0;  // no point of the shape is farther from its centre
};

}  // namespace vx::test
