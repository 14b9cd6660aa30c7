/*
 * Turns a collider's local settings and its object's transform into the world-space shape that
 * physics uses, and tells the world when either the settings or the collider's presence change.
 * Subclasses supply localShape; worldShape applies scale and limits to it, and bounds builds on
 * that result. A non-null entry_ marks a registered collider: setters notify the world only then,
 * and otherwise just store the value.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Core.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace vx {

namespace {
// Bullet cannot build shapes of zero size; flattened objects keep a sliver.
constexpr float kMinExtent = 1e-4f;

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
float MaxOf(Vector3 v) {
    return std::max(v.x, std::max(v.y, v.z));
}
// The tolerance is 1e-6 for values up to 1 and grows with size beyond that: at 100 it is 1e-4, so
// rounding in a large extent does not count as a change.
bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-6f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}
bool Near(Vector3 a, Vector3 b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}
}  // namespace

bool Collider::WorldShape::SameSizeAs(const WorldShape& o) const {
    return type == o.type && direction == o.direction && Near(halfExtents, o.halfExtents) &&
           Near(radius, o.radius) && Near(height, o.height);
}

// Size is compared with Near's tolerance but the pose exactly, so even the smallest move or turn
// makes two shapes differ.
bool Collider::WorldShape::SameAs(const WorldShape& o) const {
    return SameSizeAs(o) && position.x == o.position.x && position.y == o.position.y &&
           position.z == o.position.z && rotation.x == o.rotation.x && rotation.y == o.rotation.y &&
           rotation.z == o.rotation.z && rotation.w == o.rotation.w;
}

bool Collider::WorldShape::finite() const {
    return Finite(position) && Finite(halfExtents) && std::isfinite(radius) &&
           std::isfinite(height) && std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
           std::isfinite(rotation.z) && std::isfinite(rotation.w);
}

Collider::WorldShape Collider::worldShape() const {
    const LocalShape local = localShape();
    const Transform* t = transform();
    // A mirrored object has negative scale; sizes take its absolute value, while the center below
    // goes through the full transform and does get mirrored.
    const Vector3 scale = Abs(t->lossyScale());
    WorldShape w;
    w.type = local.type;
    w.position = t->TransformPoint(local.center);
    w.rotation = t->rotation().normalized();
    switch (local.type) {
        case ShapeType::None:
            break;
        case ShapeType::Box: {
            const Vector3 half = Vector3::Scale(Abs(local.size), scale) * 0.5f;
            w.halfExtents = {std::max(half.x, kMinExtent), std::max(half.y, kMinExtent),
                             std::max(half.z, kMinExtent)};
            break;
        }
        case ShapeType::Sphere:
            w.radius = std::max(std::fabs(local.radius) * MaxOf(scale), kMinExtent);
            break;
        case ShapeType::Capsule: {
            const int axis = local.direction >= 0 && local.direction <= 2 ? local.direction : 1;
            // These are the two axes across the capsule: for axis 1 they are 2 and 0. With radius
            // 0.5, height 2 and scale (2, 1, 3), the radius becomes 1.5 and the height is raised
            // from 2 to 3.
            const float radial = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            w.direction = axis;
            w.radius = std::max(std::fabs(local.radius) * radial, kMinExtent);
            // A capsule never gets shorter than its own two caps.
            w.height = std::max(std::fabs(local.height) * scale[axis], 2 * w.radius);
            break;
        }
    }
    return w;
}

// Computed from the transform as it is now, not from the shape the world last built, so it can run
// ahead of Bullet after a move.
Bounds Collider::bounds() const {
    if (!entry_) return Bounds();
    const WorldShape w = worldShape();
    const Vector3 axes[3] = {w.rotation * Vector3::right(), w.rotation * Vector3::up(),
                             w.rotation * Vector3::forward()};
    Vector3 ext;
    switch (w.type) {
        case ShapeType::None:
            break;
        case ShapeType::Box:
            // Each turned axis adds its reach along x, y and z: a box of half extents 1 turned 45
            // degrees about y reaches 0.707 + 0.707 = 1.414 along x.
            for (int i = 0; i < 3; ++i) ext += Abs(axes[i]) * w.halfExtents[i];
            break;
        case ShapeType::Sphere:
            ext = {w.radius, w.radius, w.radius};
            break;
        case ShapeType::Capsule:
            // The segment between the cap centers plus the radius on every side. Upright with
            // height 2 and radius 0.5 this gives 0.5 + 0.5 = 1 in y and 0.5 in x and z; worldShape
            // keeps the segment from going negative.
            ext = Abs(axes[w.direction]) * (w.height * 0.5f - w.radius) +
                  Vector3(w.radius, w.radius, w.radius);
            break;
    }
    return Bounds(w.position, ext * 2.0f);
}

// Disabled bodies are passed over and the climb goes on, so a collider can belong to a body
// further up.
Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* g = gameObject(); g; g = g->parent())
        for (Rigidbody* rb : g->GetComponents<Rigidbody>())
            if (rb->enabled()) return rb;
    return nullptr;
}

const std::string& Collider::tag() const {
    return gameObject()->tag;
}

int Collider::layer() const {
    return gameObject()->layer;
}

void Collider::SetIsTrigger(bool value) {
    isTrigger_ = value;
    if (entry_) engine().system<PhysicsWorld>()->ColliderChanged(this, true);
}

void Collider::ShapeChanged() {
    if (entry_) engine().system<PhysicsWorld>()->ColliderChanged(this, false);
}

void Collider::OnEnable() {
    if (auto* w = engine().system<PhysicsWorld>()) w->Add(this);
}

void Collider::OnDisable() {
    if (auto* w = engine().system<PhysicsWorld>()) w->Remove(this);
}

// Also reached by a collider that OnDisable has already taken out, so Remove has to accept one
// that is not registered.
void Collider::OnDestroy() {
    if (auto* w = engine().system<PhysicsWorld>()) w->Remove(this);
}

VX_REFLECT(Collider) {
    t.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
    t.Property("center", &Collider::center, &Collider::SetCenter);
}

}  // namespace vx
