/*
 * Carries out the parts of a game object that reach into the engine. Activity changes and new
 * components go through the engine's object part and tag changes through its index, while messages
 * are resolved here by looking the method name up in each component's type description. The static
 * lookups ask the running engine.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineParts.h"
#include "platform/core/Reflection.h"

namespace vx {

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
    // Without an engine only the object's own flag is stored; activeInHierarchy_ stays as it was.
    if (engine_)
        EngineParts::objects(*engine_).SetActive(this, value);
    else
        activeSelf_ = value;
}

void GameObject::TagChanged(const std::string& from) {
    // The index hears only of objects that are live and active in the hierarchy.
    if (live_ && activeInHierarchy_) EngineParts::index(*engine_).Retag(this, from);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    // A request for a Transform returns the one already held instead of making a second.
    if (type.type == std::type_index(typeid(Transform))) return transform_;
    return EngineParts::objects(*engine_).AddComponent(this, type);
}

Component* GameObject::GetComponent(const std::string& typeName) const {
    return FindComponentByTypeName(const_cast<GameObject*>(this), typeName);
}

std::string GameObject::Path() const {
    std::string p = "/" + name;
    // Ancestors are put in front one by one: /Leaf, then /Child/Leaf, then /Root/Child/Leaf.
    for (const GameObject* g = parent_; g; g = g->parent_) p = "/" + g->name + p;
    return p;
}

void GameObject::SendMessage(const std::string& method, const Arg& arg) const {
    bool found = false;
    // Copy: a receiver may add components.
    std::vector<Component*> comps;
    for (const auto& c : components_) comps.push_back(c.get());
    for (Component* c : comps) {
        // Checked just before each call, since an earlier receiver may have destroyed this
        // component.
        if (c->destroyed_) continue;
        if (const MethodInfo* m = c->type().FindMethod(method)) {
            found = true;
            m->call(*c, arg);
        }
    }
    if (!found)
        engine_->log().Write("SendMessage " + method + " has no receiver on " + Path() + "!");
}

void GameObject::BroadcastMessage(const std::string& method, const Arg& arg) const {
    // The list doubles as the queue: children are appended while it is walked by index, because
    // push_back can invalidate iterators. Parents come before their children, and inactive objects
    // are included.
    std::vector<const GameObject*> all{this};
    for (size_t i = 0; i < all.size(); ++i)
        for (const GameObject* c : all[i]->children_) all.push_back(c);
    bool found = false;
    for (const GameObject* g : all)
        for (const auto& c : g->components_)
            if (const MethodInfo* m = c->type().FindMethod(method); m && !c->destroyed_) {
                found = true;
                m->call(*c, arg);
            }
    if (!found)
        engine_->log().Write("BroadcastMessage " + method + " has no receiver on " + Path() + "!");
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
    return Engine::Current().Find(nameOrPath);
}
GameObject* GameObject::FindWithTag(const std::string& tag) {
    return Engine::Current().FindWithTag(tag);
}
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    return Engine::Current().FindGameObjectsWithTag(tag);
}

}  // namespace vx
