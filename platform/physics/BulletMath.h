#pragma once
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// Conversions between our math types and Bullet's, and the pose checks the physics code shares.
// Both sides use the same component formulas, so values pass straight through; handedness only
// changes how the numbers are read, not the arithmetic.
namespace vx {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}
inline btTransform ToBt(Vector3 position, Quaternion rotation) {
    return btTransform(ToBt(rotation.normalized()), ToBt(position));
}

inline bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
// Bitwise sameness: a transform the world itself wrote must compare equal to itself.
inline bool Same(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline bool Same(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
inline bool Close(Vector3 a, Vector3 b) {
    return (a - b).sqrMagnitude() <= 1e-12f;
}
inline bool Close(Quaternion a, Quaternion b) {
    return std::fabs(Quaternion::Dot(a, b)) >= 1.0f - 1e-6f;
}

}  // namespace vx
