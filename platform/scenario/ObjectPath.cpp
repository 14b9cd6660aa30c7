/*
 * Resolves full object paths to live objects and matches names against wildcard patterns, keeping
 * no state between calls. Find scans the engine's live objects, Require and RequireComponent turn
 * a miss into a ScenarioError, and Live keeps out whatever is on its way to destruction.
 */
#include "platform/scenario/ObjectPath.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/scenario/ScenarioError.h"

namespace vx {

GameObject* ObjectPath::Find(Engine& engine, const std::string& path) {
    GameObject* inactive = nullptr;
    for (GameObject* g : engine.LiveObjects()) {
        if (g->Path() != path || !Live(g)) continue;
        // An active match ends the scan at once; an inactive one is only remembered, in case no
        // active object follows.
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
    // Checked first so that a misspelled type is reported as unknown, not as missing from this
    // object.
    if (!Registry::Instance().Find(type)) throw ScenarioError("unknown component type " + type);
    Component* c = FindComponentByTypeName(object, type);
    if (!c) throw ScenarioError(object->Path() + " has no " + type);
    return c;
}

bool ObjectPath::Live(const GameObject* object) {
    for (const Transform* t = object->transform(); t; t = t->parent())
        if (t->gameObject()->destroyed()) return false;
    return true;
}

bool ObjectPath::NameMatches(const std::string& pattern, const std::string& name) {
    // Greedy with one backtrack point: the last '*' seen absorbs one more character on mismatch.
    size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string::npos) {
            // "a*c" on "abcc": the star first absorbs "b", then also the first "c", so that the
            // pattern's "c" meets the last one.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace vx
