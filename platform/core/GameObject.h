/*
 * Defines the node of the scene tree: it owns its components, links to its parent and children by
 * plain pointers, and carries the flags that decide whether it takes part in the frame. The typed
 * lookups rest on VisitComponents, which skips destroyed components and stops when its callback
 * returns false; the searches through children and parents repeat the single-object lookup along
 * the tree. The constructor is private, so only the class itself and its friends can create one.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/ObjectTag.h"
#include "platform/core/Transform.h"

namespace vx {

class Engine;

class GameObject : public Object {
  public:
    ~GameObject() override;

    std::string name;
    ObjectTag tag{*this};
    int layer = 0;

    Transform* transform() const { return transform_; }
    // Dereferences without a check, so the object must already have been given its engine.
    Engine& engine() const { return *engine_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(const std::string& t) const { return tag == t; }
    bool isTemplate() const { return template_; }
    // Live objects take part in the frame; objects being loaded and templates do not.
    bool live() const { return live_; }
    // Reports pending destruction: the object still exists, but the engine's lookups already pass
    // it over.
    bool destroyed() const { return destroyPending_; }

    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        T* found = nullptr;
        // Returning false ends the visit at the first match, so the earliest component in
        // components_ wins; with no match the result stays null.
        VisitComponents<T>([&](T* c) {
            found = c;
            return false;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        VisitComponents<T>([&](T* c) {
            out.push_back(c);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponent(const std::string& typeName) const;
    // The raw list, which can still hold components marked destroyed that the typed lookups leave
    // out.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // "/Root/Child/Leaf": the path scene files and the scenario runner use.
    std::string Path() const;

    // Calls the named operation on every component that has it; logs when none does.
    void SendMessage(const std::string& method, const Arg& arg = {}) const;
    void BroadcastMessage(const std::string& method, const Arg& arg = {}) const;

    // Engine-style lookups through the current engine; active objects only.
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  private:
    friend class ContentLoader;
    friend class Engine;
    friend class ObjectLife;
    friend class ObjectTag;
    friend class Transform;
    GameObject() = default;
    void TagChanged(const std::string& from);
    // Calls f(T*) for each live component of T, in order, while f says true. Described classes
    // are told by their descriptions, a walk up a short chain, rather than by the language's cast.
    template <class T, class F>
    void VisitComponents(F&& f) const {
        // T may also be a class outside the Component family, such as an interface; that case is
        // left to the dynamic_cast loop below.
        if constexpr (std::is_base_of_v<Component, T>) {
            // Looked up once for each T and kept, a null result included, so a class must be
            // described before its first lookup here to take the quicker path.
            static const TypeInfo* const described = Component::DescribedType(typeid(T));
            if (described) {
                for (const auto& c : components_)
                    if (!c->destroyed_ && c->IsA(*described) && !f(static_cast<T*>(c.get())))
                        return;
                return;
            }
        }
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_ && !f(t)) return;
    }

    Engine* engine_ = nullptr;
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    // Order matters: lookups return the first match in this list and messages are delivered along
    // it.
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true, so the engine's lookups ignore a new object
    // until this is set.
    bool activeInHierarchy_ = false;
    bool live_ = false;
    bool template_ = false;
    bool destroyPending_ = false;
    int scene_ = 0;  // owning scene handle; 0 survives loads
};

// The body needs the complete GameObject, so it follows that class. The search covers the
// component's own object, and may return the component itself.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive live object ends the search for its whole subtree. Objects that are not live,
    // such as templates, are searched whatever their activity flag says.
    if (!includeInactive && !activeInHierarchy_ && live_) return nullptr;
    if (auto* c = GetComponent<T>()) return c;
    // Depth first: with children B and C, a match anywhere below B is returned before one on C
    // itself.
    for (GameObject* ch : children_)
        if (auto* c = ch->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    // A lambda cannot name itself, so it is passed in as self to recurse. Each object's matches
    // are added before those of its children, all into one vector.
    auto walk = [&](auto& self, const GameObject* g) -> void {
        if (!includeInactive && g->live_ && !g->activeInHierarchy_) return;
        for (auto* c : g->GetComponents<T>()) out.push_back(c);
        for (GameObject* ch : g->children_) self(self, ch);
    };
    walk(walk, this);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Begins with this object and, unlike the searches through children, takes no account of
    // activity.
    for (const GameObject* g = this; g; g = g->parent_)
        if (auto* c = g->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace vx
