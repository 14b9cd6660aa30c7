#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace vx {

class PhysicsWorld;
class Rigidbody;

// Base of every collision shape. A collider takes part in the world while it is enabled and its
// object is active; its layer and tag are those of its object. The shape follows the object's
// world pose and scale.
class Collider : public Component {
  public:
    enum class ShapeType { None, Box, Sphere, Capsule };

    // The shape in the object's space, before scale.
    struct LocalShape {
        ShapeType type = ShapeType::None;
        Vector3 center;
        Vector3 size;       // box: full size
        float radius = 0;   // sphere, capsule
        float height = 0;   // capsule: end to end, caps included
        int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
    };

    // The shape in world space, scale applied: what the physics world builds.
    struct WorldShape {
        ShapeType type = ShapeType::None;
        Vector3 position;
        Quaternion rotation;
        Vector3 halfExtents;  // box
        float radius = 0;
        float height = 0;  // capsule: end to end
        int direction = 1;
        bool SameAs(const WorldShape& o) const;
        bool SameSizeAs(const WorldShape& o) const;
        bool finite() const;
    };

    // The shape's settings are read and written through accessors so that the world hears of
    // every change; a collider nobody touched is never looked at again.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c) { Set(center_, c); }

    virtual LocalShape localShape() const { return {}; }
    WorldShape worldShape() const;
    virtual bool isTerrain() const { return false; }

    // World-space box around the shape; empty (all zero) while the collider is out of the world.
    Bounds bounds() const;
    // The nearest enabled rigid body on this object or above it; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    bool inWorld() const { return entry_ != nullptr; }

    const std::string& tag() const;
    int layer() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }

    // Join and leave the world; subclasses that override them must call these.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    // Writes one of the shape's settings and tells the world.
    template <class T>
    void Set(T& setting, const T& value) {
        setting = value;
        ShapeChanged();
    }

  private:
    friend class PhysicsWorld;
    void ShapeChanged();

    bool isTrigger_ = false;
    Vector3 center_;
    void* entry_ = nullptr;  // the world's record while registered
};

}  // namespace vx
