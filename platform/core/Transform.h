#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace vx {

class TransformListener;

enum class Space { World, Self };

// Position, rotation and scale of a game object relative to its parent. The world pose is
// cached: a write marks the transform and everything below it stale, and a read brings back up
// to date only what is stale, level by level from the root, with the same arithmetic as
// deriving it from scratch.
class Transform : public Component {
  public:
    Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform() override;

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Changed(kPosition);
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = q;
        inverseValid_ = false;
        Changed(kFrame);
    }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Changed(kFrame);
    }

    // Inline, walk included: a move and then a read is what a frame does most, and the walk up
    // from a child is short.
    Vector3 position() const {
        if (!(stale_ & kPosition)) return worldPosition_;
        if (parent_ && parent_->stale_) RefreshParent();
        Vector3 p = localPosition_;
        for (const Transform* t = parent_; t; t = t->parent_) p = t->LevelPoint(p);
        worldPosition_ = p;
        stale_ &= static_cast<uint8_t>(~kPosition);
        return p;
    }
    void SetPosition(const Vector3& world);
    Quaternion rotation() const { return Frame().rotation; }
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const { return Frame().scale; }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& euler, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    // Points and vectors go by value: they stay in registers on the way up the chain.
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(Vector3 v) const;

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose, as engines do by default.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // A child by name, or a path of names separated by '/'.
    Transform* Find(const std::string& path) const;
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;

    // Listeners hear of every change of this transform's world pose; one is told at once when
    // the pose it joins on is already stale.
    void AddListener(TransformListener& l);
    void RemoveListener(TransformListener& l);
    // Whether any part of the cached world pose waits for a recompute.
    bool stale() const { return stale_ != 0; }

  private:
    friend class ObjectLife;

    // What a write leaves stale. A transform's own world position does not depend on its own
    // rotation and scale, so the frame (world rotation and lossy scale) is kept apart; everything
    // below a change has a stale position. A flag set here is set on every descendant too,
    // which is what lets a write stop at a transform that is stale already.
    static constexpr uint8_t kPosition = 1;
    static constexpr uint8_t kFrame = 2;

    struct Orientation {
        Quaternion rotation;
        Vector3 scale = Vector3::one();
    };

    const Orientation& Frame() const {
        if (stale_ & kFrame) RefreshFrame();
        return frame_;
    }
    // A part is brought up to date only under a parent that is wholly up to date.
    void RefreshParent() const;
    void RefreshFrame() const;
    void Changed(uint8_t parts) {
        if ((stale_ & parts) == parts) return;
        if (listeners_ || hasChildren_)
            MarkStale(parts);
        else
            stale_ |= parts;  // a leaf nobody listens to: nothing more to tell
    }
    void MarkStale(uint8_t parts);
    // The object's parent link changed: follow it.
    void ParentChanged();
    const Quaternion& InverseLocalRotation() const;
    // One level of the chain: a point in this transform's space into its parent's.
    Vector3 LevelPoint(Vector3 p) const {
        return localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    }

    // What a frame's moves touch comes first, together.
    Vector3 localPosition_;
    mutable uint8_t stale_ = kPosition | kFrame;
    bool hasChildren_ = false;  // may stay set after the last child left: only a hint
    mutable bool inverseValid_ = false;
    Transform* parent_ = nullptr;
    TransformListener* listeners_ = nullptr;
    mutable Vector3 worldPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    mutable Orientation frame_;
    mutable Quaternion inverseLocalRotation_;
};

}  // namespace vx
