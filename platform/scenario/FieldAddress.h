#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace vx {

class Component;
class Engine;
class SchemaCheck;
struct LoadContext;

// A component of an object, and optionally one of its fields, as scenario files name them:
// "/GameManager:GameManager.playerHealth" or "/Canvas/HUD/ReloadImage:GunReloadImage". Besides
// the reflected fields every component has "enabled", its own enabled flag.
struct FieldAddress {
    std::string path;       // the object
    std::string component;  // its component type
    std::string field;      // empty in the component form

    // ContentError at `ptr` when `j` is not of the form; `withField` picks which form.
    static FieldAddress Parse(const nlohmann::json& j, const SchemaCheck& check,
                              const std::string& ptr, bool withField);

    // ScenarioError when the object, component or field does not resolve.
    Component* Resolve(Engine& engine) const;
    nlohmann::json Read(Engine& engine) const;
    // A value of the wrong type is a ContentError at `ptr`, as in a scene file.
    void Write(Engine& engine, const nlohmann::json& value, const LoadContext& ctx,
               const std::string& ptr) const;
};

}  // namespace vx
