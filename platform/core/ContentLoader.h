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
//
// A scene or template holds at most kMaxObjects objects, nested at most kMaxObjectDepth deep, with
// the templates it uses expanded: a template that copies another many times over is refused
// before it is built.
class ContentLoader {
  public:
    static constexpr size_t kMaxObjects = 50'000;
    static constexpr int kMaxObjectDepth = 256;

    explicit ContentLoader(Engine& engine) : engine_(engine) {}
    // A loader for a template that `outer` refers to; it can tell when templates include
    // themselves. `placedAt` is the depth the template's root takes in the outer file (0: not
    // placed, only instantiated later).
    ContentLoader(Engine& engine, const ContentLoader* outer, int placedAt = 0)
        : engine_(engine), outer_(outer), base_(outer ? outer->base_ + placedAt : 0) {}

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
    // `depth` counts from 1 for a root.
    GameObject* BuildObject(const nlohmann::json& j, const std::string& ptr, GameObject* parent,
                            int depth);
    // Adds `count` objects whose tree is `height` deep, placed at `depth`; throws past the limits.
    void Grow(size_t count, int height, int depth, const std::string& ptr);
    void AddComponents(GameObject* g, const nlohmann::json& list, const std::string& ptr,
                       bool patchExisting);
    void ApplyFields(const LoadContext& ctx);
    LoadContext MakeContext(const std::string& file);

    Engine& engine_;
    const ContentLoader* outer_ = nullptr;
    int base_ = 0;  // how deep this file's roots sit below the scene's, minus one
    std::string file_;
    nlohmann::json doc_;
    std::vector<Pending> pending_;
    std::vector<GameObject*> roots_;  // where references by path are looked up
    std::vector<GameObject*> created_;
    size_t objects_ = 0;
};

}  // namespace vx
