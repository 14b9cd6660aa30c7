#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"

namespace vx {

// The scenes of one engine: the build list, loads now and at the frame's end, background loads
// and the templates read so far. A scene is built inert and checked before it replaces the
// running one, so a bad file leaves the current scene untouched.
class SceneLoader {
  public:
    explicit SceneLoader(Engine& engine) : engine_(engine) {}
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    void LoadBuildList();
    const std::vector<BuildEntry>& buildList() const { return buildList_; }
    const BuildEntry* FindScene(const std::string& nameOrAlias) const;
    const BuildEntry* FindScene(int buildIndex) const;

    void LoadScene(const std::string& nameOrAlias);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& nameOrAlias);
    bool LoadSceneNow(const std::string& nameOrAlias);
    bool LoadSceneFile(const std::string& file, const std::string& sceneName);
    // The frame's end: background loads that are ready, then the frame's last request.
    void FinishLoads();
    // Quitting: a scene that a handler asks for now is never switched to.
    void Close() { sceneBusy_ = true; }

    const std::string& activeSceneName() const { return activeSceneName_; }
    int activeSceneIndex() const { return activeSceneIndex_; }
    int activeSceneHandle() const { return activeSceneHandle_; }
    const std::vector<std::string>& sceneLoads() const { return sceneLoads_; }

    GameObject* LoadTemplate(const std::string& file);
    Prefab GetPrefab(const std::string& file);
    GameObject* CachedTemplate(const std::string& file) const;
    void CacheTemplate(const std::string& file, GameObject* root);
    void UncacheTemplate(const std::string& file) { templates_.erase(file); }

  private:
    // A scene built inert and checked, waiting to replace the running one.
    struct PreparedScene {
        std::vector<GameObject*> roots;
        std::string name;
        int index = -1;
        int handle = 0;
    };
    bool PerformSceneLoad(const BuildEntry& entry);
    bool SwitchToScene(const std::string& file, const std::string& name, int index);
    bool BuildSceneInert(const std::string& file, const std::string& name, int index,
                         PreparedScene& out);
    void ActivateScene(PreparedScene p);
    void DiscardPreparedScene();
    void FoldPrefsForSceneLoad();

    Engine& engine_;
    std::vector<BuildEntry> buildList_;
    std::string activeSceneName_;
    int activeSceneIndex_ = -1;
    int activeSceneHandle_ = 1;
    int nextSceneHandle_ = 2;
    std::optional<BuildEntry> pendingLoad_;
    std::optional<PreparedScene> preparedScene_;
    bool sceneBusy_ = false;  // switching scenes or shutting down: loads wait
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
    std::unordered_map<std::string, Ref<GameObject>> templates_;
    std::vector<std::string> sceneLoads_;
};

}  // namespace vx
