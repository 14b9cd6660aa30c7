#include "platform/core/Transform.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace vx {

namespace {
Vector3 Mul(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
Vector3 Div(const Vector3& a, const Vector3& b) {
    auto d = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    const Transform* p = parent();
    localRotation = p ? Quaternion::Inverse(p->rotation()) * world : world;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Mul(p->lossyScale(), localScale) : localScale;
}

// Level by level, as the matrix product does: folding the chain into one rotation and a
// per-axis lossy scale is wrong when a turned child sits under a non-uniformly scaled parent.
Vector3 Transform::TransformPoint(const Vector3& pt) const {
    const Vector3 local = localPosition + localRotation * Mul(localScale, pt);
    const Transform* p = parent();
    return p ? p->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& pt) const {
    const Transform* p = parent();
    const Vector3 local = p ? p->InverseTransformPoint(pt) : pt;
    return Div(Quaternion::Inverse(localRotation) * (local - localPosition), localScale);
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    const Vector3 local = localRotation * Mul(localScale, v);
    const Transform* p = parent();
    return p ? p->TransformVector(local) : local;
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const Vector3& euler, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(euler);
    if (relativeTo == Space::Self)
        localRotation = localRotation * q;
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        localRotation = localRotation * Quaternion::AngleAxis(angle, axis);
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 dir = worldPoint - position();
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    const Vector3 pos = position();
    const Quaternion rot = rotation();
    const Vector3 scale = lossyScale();
    EngineParts::objects(engine()).SetParent(gameObject(),
                                             newParent ? newParent->gameObject() : nullptr);
    if (worldPositionStays && parent() == newParent) {
        SetPosition(pos);
        SetRotation(rot);
        const Transform* p = parent();
        localScale = p ? Div(scale, p->lossyScale()) : scale;
    }
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()->children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& ch = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
    return ch[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (GameObject* c : cur->gameObject()->children())
            if (c->name == part) {
                next = c->transform();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    const GameObject* p = gameObject()->parent();
    if (!p) return 0;
    const auto& ch = p->children();
    for (size_t i = 0; i < ch.size(); ++i)
        if (ch[i] == gameObject()) return static_cast<int>(i);
    return 0;
}

VX_REFLECT(Transform) {
    t.Field("localPosition", &Transform::localPosition);
    t.Field("localRotation", &Transform::localRotation);
    t.Field("localScale", &Transform::localScale);
}

}  // namespace vx
