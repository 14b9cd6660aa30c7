#pragma once
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace vx {

class Collider;
class Engine;
class GameObject;
class Transform;
struct TypeInfo;

// Handle of one running timed sequence, for StopCoroutine.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Base of every behaviour attached to a game object. Lifecycle handlers are public so the
// registry can tell which ones a class overrides and keep per-handler call lists.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnApplicationFocus(bool /*focus*/) {}
    virtual void OnSceneLoaded(const std::string& /*sceneName*/) {}

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }
    Engine& engine() const { return *engine_; }
    const TypeInfo& type() const { return *type_; }
    const std::string& typeName() const;
    // Whether this component's described type is `type` or descends from it.
    bool IsA(const TypeInfo& type) const;
    // The description that lookups for a class go by, or nullptr for a class that is not
    // described (and for Component itself, which no description names as its base): lookups
    // for those test each component with the language's cast.
    static const TypeInfo* DescribedType(std::type_index type);

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Scheduled calls of this component's own operations by name, on scaled time.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;
    bool IsInvoking() const;

    // Timed sequences by name (described through the registry) or from a routine object.
    SequenceHandle StartCoroutine(const std::string& name);
    SequenceHandle StartCoroutine(Routine routine, const std::string& name = "");
    void StopCoroutine(const std::string& name);
    void StopCoroutine(SequenceHandle handle);
    void StopAllCoroutines();
    bool IsRunning(const std::string& name) const;

    // Calls the named operation on every component of this object.
    void SendMessage(const std::string& method, const Arg& arg = {}) const;
    // Calls one of this component's operations by name; false (and a log line) if unknown.
    bool CallMethod(const std::string& method, const Arg& arg = {});

    template <class T>
    T* GetComponent() const;

  private:
    friend class Engine;
    friend class GameObject;
    friend class ObjectIndex;
    friend class ObjectLife;
    friend class Scheduler;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's: per-frame code reaches it without a hop
    Engine* engine_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable has run without a matching OnDisable
    bool destroyed_ = false;
    bool startQueued_ = false;
    bool runs_ = false;  // started, enabled and active in the hierarchy: what the frame checks
    std::vector<uint64_t> invokes_;
    std::vector<uint64_t> sequences_;
};

}  // namespace vx
