#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/ContentError.h"

namespace vx {

class Component;
class Engine;
class GameObject;
struct BuildEntry;
struct LoadContext;

// Builds object trees from scene and template files through the reflection registry. Every
// failure is a ContentError naming the file, the JSON pointer and what was expected; nothing
// half-built survives it.
class ContentLoader {
  public:
    explicit ContentLoader(Engine& engine) : engine_(engine) {}
    // A loader for a template that `outer` refers to; it can tell when templates include
    // themselves.
    ContentLoader(Engine& engine, const ContentLoader* outer) : engine_(engine), outer_(outer) {}

    // Inert roots of a scene file (relative to content/), fields resolved.
    std::vector<GameObject*> BuildScene(const std::string& file);
    // The inert template root of a file, cached in the engine for the rest of the run.
    GameObject* LoadTemplate(const std::string& file);

    static nlohmann::json ParseFile(const std::string& absolutePath, const std::string& display);
    static std::vector<BuildEntry> ReadBuildList(const std::string& absolutePath,
                                                 const std::string& display);

  private:
    struct Pending {
        Component* component;
        const nlohmann::json* data;
        std::string pointer;
    };
    GameObject* BuildObject(const nlohmann::json& j, const std::string& ptr, GameObject* parent,
                            const std::string& parentPath);
    void AddComponents(GameObject* g, const nlohmann::json& list, const std::string& ptr,
                       bool patchExisting);
    void ApplyFields(const LoadContext& ctx);
    LoadContext MakeContext(const std::string& file);
    void Register(GameObject* g, const std::string& path);

    Engine& engine_;
    const ContentLoader* outer_ = nullptr;
    std::string file_;
    nlohmann::json doc_;
    std::vector<Pending> pending_;
    std::unordered_map<std::string, GameObject*> paths_;
    std::vector<GameObject*> created_;
};

}  // namespace vx
