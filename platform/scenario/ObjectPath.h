#pragma once
#include <string>

namespace vx {

class Component;
class Engine;
class GameObject;

// Finds what a scenario names by path. Unlike Engine::Find, inactive objects are found too, so
// that a scenario can check that something is hidden or read a field of a closed page; objects
// being destroyed are not.
class ObjectPath {
  public:
    // The live object whose Path() is exactly `path`; an active one wins over inactive ones of
    // the same path. nullptr when there is none.
    static GameObject* Find(Engine& engine, const std::string& path);
    // As Find, but a ScenarioError when the path does not resolve.
    static GameObject* Require(Engine& engine, const std::string& path);
    // The first component of `type` (or a type derived from it) on `object`; ScenarioError when
    // the type is unknown or the object has none.
    static Component* RequireComponent(GameObject* object, const std::string& type);
    // Not being destroyed, nor under an object that is.
    static bool Live(const GameObject* object);
    // A name against a pattern where '*' stands for any run of characters and '?' for one.
    static bool NameMatches(const std::string& pattern, const std::string& name);
};

}  // namespace vx
