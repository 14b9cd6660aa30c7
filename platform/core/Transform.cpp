/*
 * Keeps the cached world pose of a transform in step with the local values and the parent chain.
 * Writes go through the local setters, which mark this transform and its descendants stale and
 * tell listeners; reads recompute on demand, parents first. World setters convert to parent space
 * and then use the same local setters. Hierarchy queries walk the game objects, whose parent link
 * is mirrored in parent_ by ParentChanged().
 */
#include "platform/core/Transform.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TransformListener.h"

namespace vx {

namespace {
// An axis scaled to 0 has no inverse; it gives 0 here instead of infinity or NaN, which would
// spread into local positions.
Vector3 Div(const Vector3& a, const Vector3& b) {
    auto d = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

// Listeners can outlive the transform, so each is unlinked; otherwise its own destructor would
// call RemoveListener() on a dead object.
Transform::~Transform() {
    for (TransformListener* l = listeners_; l;) {
        TransformListener* next = l->next_;
        l->listened_ = nullptr;
        l->next_ = nullptr;
        l = next;
    }
}

// Level by level from the root, as deriving it from scratch does, so the cached values are the
// very numbers a fresh walk up the chain would give.
void Transform::RefreshParent() const {
    if (!parent_) return;
    // Both calls refresh the grandparent first if needed, so the recursion climbs to the highest
    // stale ancestor and settles the values downward.
    if (parent_->stale_ & kPosition) (void)parent_->position();
    if (parent_->stale_ & kFrame) parent_->RefreshFrame();
}

void Transform::RefreshFrame() const {
    RefreshParent();
    if (parent_) {
        const Orientation& p = parent_->frame_;
        frame_.rotation = p.rotation * localRotation_;
        frame_.scale = Vector3::Scale(p.scale, localScale_);
    } else {
        frame_.rotation = localRotation_;
        frame_.scale = localScale_;
    }
    // Only the frame bit is cleared; a stale position waits for position().
    stale_ &= static_cast<uint8_t>(~kFrame);
}

// Below a stale part the same part is stale everywhere, so the walk stops there.
void Transform::MarkStale(uint8_t parts) {
    // Read before the new bits go in: listeners hear only the step from wholly valid to stale, not
    // a second write before the pose is read.
    const bool wasValid = stale_ == 0;
    stale_ |= parts;
    if (wasValid)
        for (TransformListener* l = listeners_; l; l = l->next_) l->TransformMoved(*this);
    if (!hasChildren_) return;
    // A move (1) passes on 1, so descendants keep their rotation and scale; a turn or rescale (2)
    // passes on 3, as it also shifts what lies below.
    const uint8_t below = kPosition | (parts & kFrame);
    for (GameObject* c : gameObject()->children()) c->transform()->Changed(below);
}

void Transform::ParentChanged() {
    GameObject* p = gameObject()->parent();
    parent_ = p ? p->transform() : nullptr;
    // Without this flag the parent's Changed() would treat it as a leaf and its moves would not
    // reach this child.
    if (parent_) parent_->hasChildren_ = true;
    Changed(kPosition | kFrame);
}

const Quaternion& Transform::InverseLocalRotation() const {
    // The cached inverse holds until SetLocalRotation() clears the flag.
    if (!inverseValid_) {
        inverseLocalRotation_ = Quaternion::Inverse(localRotation_);
        inverseValid_ = true;
    }
    return inverseLocalRotation_;
}

void Transform::AddListener(TransformListener& l) {
    // The link fields live in the listener itself, so it can be on one transform at a time; adding
    // it here takes it off the previous one.
    if (l.listened_ == this) return;
    if (l.listened_) l.listened_->RemoveListener(l);
    l.listened_ = this;
    l.next_ = listeners_;
    listeners_ = &l;
    // MarkStale() stays silent while the pose is already stale, so without this call the listener
    // would miss the pending change.
    if (stale_) l.TransformMoved(*this);
}

void Transform::RemoveListener(TransformListener& l) {
    if (l.listened_ != this) return;
    // Walking the links rather than the nodes lets the head be unlinked like any other entry.
    for (TransformListener** p = &listeners_; *p; p = &(*p)->next_)
        if (*p == &l) {
            *p = l.next_;
            break;
        }
    l.listened_ = nullptr;
    l.next_ = nullptr;
}

void Transform::SetPosition(const Vector3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quaternion& world) {
    // Solves parent * local = world for the local rotation.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world);
}

// Level by level, as the matrix product does: folding the chain into one rotation and a
// per-axis lossy scale is wrong when a turned child sits under a non-uniformly scaled parent.
Vector3 Transform::TransformPoint(Vector3 pt) const {
    for (const Transform* t = this; t; t = t->parent_) pt = t->LevelPoint(pt);
    return pt;
}

Vector3 Transform::InverseTransformPoint(const Vector3& pt) const {
    // Undoes the levels from the root down, each in the reverse order of LevelPoint(). With
    // position 1, scale 2 and no rotation, 3 goes out as 7 and comes back as (7 - 1) / 2 = 3.
    const Vector3 local = parent_ ? parent_->InverseTransformPoint(pt) : pt;
    return Div(InverseLocalRotation() * (local - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(Vector3 v) const {
    // The same climb as TransformPoint() without the positions: a vector is turned and scaled but
    // not moved.
    for (const Transform* t = this; t; t = t->parent_)
        v = t->localRotation_ * Vector3::Scale(t->localScale_, v);
    return v;
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const Vector3& euler, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(euler);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 dir = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // The world pose is read before relinking; afterwards it would be derived from the new parent.
    const Vector3 pos = position();
    const Quaternion rot = rotation();
    const Vector3 scale = lossyScale();
    EngineParts::objects(engine()).SetParent(gameObject(),
                                             newParent ? newParent->gameObject() : nullptr);
    // The pose is restored only if the link really ended up at newParent.
    if (worldPositionStays && parent() == newParent) {
        SetPosition(pos);
        SetRotation(rot);
        SetLocalScale(parent_ ? Div(scale, parent_->lossyScale()) : scale);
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
    // "a/b" looks up "a", then continues from index 2 with "b". Among children of equal name the
    // first wins, and a missing name ends the walk with null.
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
    // The walk starts at this transform, so it counts as a child of itself; a null argument gives
    // false.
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
    // Registering the setters rather than the fields means a write through them still marks the
    // pose stale.
    t.Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition);
    t.Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation);
    t.Property("localScale", &Transform::localScale, &Transform::SetLocalScale);
}

}  // namespace vx
