#pragma once
#include "platform/math/Vector3.h"

namespace vx {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One ray contact. `transform` is the body's object when the collider belongs to a rigid body,
// else the collider's own object, as hit zones expect.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;

    GameObject* gameObject() const;
};

}  // namespace vx
