#include "platform/scenario/ObjectPath.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/scenario/ScenarioError.h"

namespace vx {

GameObject* ObjectPath::Find(Engine& engine, const std::string& path) {
    GameObject* inactive = nullptr;
    for (GameObject* g : engine.LiveObjects()) {
        if (g->destroyed() || g->Path() != path) continue;
        if (g->activeInHierarchy()) return g;
        if (!inactive) inactive = g;
    }
    return inactive;
}

GameObject* ObjectPath::Require(Engine& engine, const std::string& path) {
    GameObject* g = Find(engine, path);
    if (!g) throw ScenarioError("no object at " + path);
    return g;
}

Component* ObjectPath::RequireComponent(GameObject* object, const std::string& type) {
    if (!Registry::Instance().Find(type)) throw ScenarioError("unknown component type " + type);
    Component* c = FindComponentByTypeName(object, type);
    if (!c) throw ScenarioError(object->Path() + " has no " + type);
    return c;
}

}  // namespace vx
