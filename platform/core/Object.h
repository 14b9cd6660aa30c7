#pragma once
#include <cstdint>
#include <memory>

namespace vx {

class Object;

// Shared with every Ref to the object; emptied when the object dies so stale references read
// as missing instead of dangling.
struct Anchor {
    Object* target = nullptr;
};

// Base of everything a Ref can point at (game objects and components).
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        if (anchor_) anchor_->target = nullptr;
    }

    // Made when the first reference is taken: most objects and components are never referred
    // to, and a load makes tens of thousands of them.
    const std::shared_ptr<Anchor>& anchor() const {
        if (!anchor_) anchor_ = std::make_shared<Anchor>(Anchor{const_cast<Object*>(this)});
        return anchor_;
    }
    uint64_t instanceId() const { return id_; }

  protected:
    friend class ObjectLife;
    // A reference taken after this finds nothing, as the ones taken before do.
    void Kill() {
        if (anchor_)
            anchor_->target = nullptr;
        else
            anchor_ = DeadAnchor();
    }
    static const std::shared_ptr<Anchor>& DeadAnchor() {
        static const auto* dead = new std::shared_ptr<Anchor>(std::make_shared<Anchor>());
        return *dead;
    }
    mutable std::shared_ptr<Anchor> anchor_;
    uint64_t id_ = 0;
};

// A handle that reads as empty once its target has been destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : anchor_(p ? static_cast<const Object*>(p)->anchor() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        return anchor_ && anchor_->target ? static_cast<T*>(anchor_->target) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() { anchor_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    std::shared_ptr<Anchor> anchor_;
};

}  // namespace vx
