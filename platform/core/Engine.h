#pragma once
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectIndex.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace vx {

class Clock;
class ObjectLife;
class Preferences;
class SceneLoader;
class Scheduler;
class Settings;

struct EngineConfig {
    std::string contentDir;  // empty: the source tree's content/
    std::string prefsPath;   // empty with prefsInMemory: a store that never touches disk
    bool prefsInMemory = true;
    std::string userSettingsFile;   // optional layer over content/settings.json
    std::optional<uint32_t> seed;   // overrides the "seed" setting
    double frameTime = 1.0 / 60.0;  // headless frames are fixed steps
    nlohmann::json settingsOverrides = nlohmann::json::object();
    std::shared_ptr<Clock> clock;  // empty: the system's local clock
    bool echoLog = false;
    // Made after the platform's systems and run after them in each hook they fill (probes).
    std::vector<SystemSlot> extraSystems;
};

// A background scene load: progress advances over frames; the scene switches when done.
struct AsyncLoad {
    std::string scene;
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    bool failed = false;
    int framesLeft = 0;
    int framesTotal = 0;
};

struct BuildEntry {
    int index = 0;
    std::string name;
    std::string file;
    std::vector<std::string> aliases;
};

// One run of the application: clock, objects, scenes, store, services and the game's statics.
// It runs the frame and owns what the run holds; scheduled calls and sequences, scenes and the
// coming and going of objects are its parts (Scheduler, SceneLoader, ObjectLife).
class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; engine-style static calls in game code go through it.
    // Inline: game code reads the clock through it several times per component and frame.
    static Engine& Current() {
        if (!current_) [[unlikely]]
            NoEngineRunning();
        return *current_;
    }
    static Engine* CurrentOrNull() { return current_; }

    // ---- frames
    void Step(int frames = 1);
    void StepWith(double unscaledDelta);
    // Steps fixed frames until `seconds` of unscaled time have passed.
    void Advance(double seconds);
    bool inFrame() const { return inFrame_; }

    // ---- time
    float deltaTime() const { return inFixed_ ? fixedDeltaTime_ : static_cast<float>(dt_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDt_); }
    double time() const { return inFixed_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float f) { fixedDeltaTime_ = f > 0 ? f : fixedDeltaTime_; }
    uint64_t frameCount() const { return frameCount_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int r) { targetFrameRate_ = r; }
    double frameTime() const { return config_.frameTime; }

    // ---- objects
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject* original);
    GameObject* Instantiate(const GameObject* original, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab);
    GameObject* Instantiate(const Prefab& prefab, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    // Deferred to the end of the frame (or the end of the frame in which `delay` has passed).
    void Destroy(Object* object, float delay = 0);
    void DontDestroyOnLoad(GameObject* object);
    GameObject* Find(const std::string& nameOrPath) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    // Components of T or a type derived from it on active objects, in the order the objects and
    // then their components were made.
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        VisitFound<T>([&](T* c) {
            found = c;
            return false;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        VisitFound<T>([&](T* c) {
            out.push_back(c);
            return true;
        });
        return out;
    }
    // Every component of `type` or a type derived from it on an active object, in that order,
    // objects being destroyed included: for callers that filter for themselves. The list changes
    // as objects come, go and change their activity.
    const std::vector<ComponentEntry>& ComponentsOfType(const TypeInfo& type) const;
    // Changes whenever a lookup by type or tag may answer differently (see ObjectIndex).
    uint64_t lookupGeneration() const;
    // Live objects in creation order (for tools and tests).
    std::vector<GameObject*> LiveObjects() const;
    // Calls f(GameObject*) for each live object that is not being destroyed, in creation order,
    // without building a list (the desktop renderer walks the scene every frame).
    template <class F>
    void ForEachLiveObject(F&& f) const {
        for (const auto& g : objects_)
            if (g->live_ && !g->template_ && !g->destroyPending_) f(g.get());
    }
    size_t objectCount() const { return objects_.size(); }

    // ---- scenes
    const std::vector<BuildEntry>& buildList() const;
    const BuildEntry* FindScene(const std::string& nameOrAlias) const;
    const BuildEntry* FindScene(int buildIndex) const;
    // Requests a load; it happens at the end of the current (or next) frame.
    void LoadScene(const std::string& nameOrAlias);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& nameOrAlias);
    // Loads at once (start-up, tools, tests). False and a log line when the scene is bad.
    bool LoadSceneNow(const std::string& nameOrAlias);
    // Loads a scene file that is not in the build list (tests, tools).
    bool LoadSceneFile(const std::string& file, const std::string& sceneName);
    const std::string& activeSceneName() const;
    int activeSceneIndex() const;
    // A template by file, loaded once per run; nullptr (and a log line) when bad.
    GameObject* LoadTemplate(const std::string& file);
    Prefab GetPrefab(const std::string& file);
    // Every scene load by name, in order (front-ends narrate it).
    const std::vector<std::string>& sceneLoads() const;

    // ---- services
    Log& log() { return log_; }
    Preferences& prefs() { return *prefs_; }
    Settings& settings() { return *settings_; }
    Random& random() { return random_; }
    Clock& clock() { return *clock_; }
    const std::string& contentDir() const { return contentDir_; }
    std::string ContentPath(const std::string& relative) const;
    template <class S>
    S* system() const {
        auto it = systemsByType_.find(typeid(S));
        return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
    }

  private:
    static inline Engine* current_ = nullptr;
    [[noreturn]] static void NoEngineRunning();
    // What the lookups find: live, active, not being destroyed.
    static bool Findable(const GameObject& g) {
        return g.live_ && g.activeInHierarchy_ && !g.destroyPending_;
    }
    static bool Findable(const Component& c) { return !c.destroyed_ && Findable(*c.gameObject_); }
    // Calls f(T*) for each component FindObjectsOfType<T> returns, in order, while f says true.
    template <class T, class F>
    void VisitFound(F&& f) const {
        if constexpr (std::is_base_of_v<Component, T>) {
            // A class that is not described is looked for in every object.
            static const TypeInfo* const indexed = Component::DescribedType(typeid(T));
            if (indexed) {
                for (const ComponentEntry& e : ComponentsOfType(*indexed))
                    if (Findable(*e.component) && !f(static_cast<T*>(e.component))) return;
                return;
            }
        }
        for (const auto& g : objects_)
            if (Findable(*g))
                for (auto* c : g->GetComponents<T>())
                    if (!f(c)) return;
    }

    // The engine's parts share its clock, ids, objects and frame lists.
    friend class EngineParts;
    friend class ObjectLife;
    friend class SceneLoader;
    friend class Scheduler;

    uint64_t NewId() { return nextId_++; }
    void AddSystem(const SystemSlot& slot);
    const std::vector<EngineSystem*>& Hooked(FrameHook hook) const {
        return hooked_[static_cast<size_t>(hook)];
    }
    void RunFixed();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void EndOfFrame();
    void SettlePrefsAtFrameEnd();
    void RegisterComponent(Component* c);
    void QueueStart(Component* c);
    static void RefreshRuns(Component* c);
    // Destroyed components leave the frame's lists; only the lists their types are on are read.
    void DropDestroyedFromFrame(const std::vector<Component*>& destroyed);

    EngineConfig config_;
    std::string contentDir_;
    Log log_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Preferences> prefs_;
    std::shared_ptr<Clock> clock_;
    Random random_;

    bool inFrame_ = false;
    bool inFixed_ = false;
    double dt_ = 0, unscaledDt_ = 0, time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
    double fixedAccum_ = 0;
    float timeScale_ = 1;
    float fixedDeltaTime_ = 0.02f;
    uint64_t frameCount_ = 0;
    int targetFrameRate_ = -1;

    uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> updates_, lateUpdates_, fixedUpdates_;
    std::vector<Component*> startQueue_;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemsByType_;
    std::array<std::vector<EngineSystem*>, kFrameHookCount> hooked_;

    // The destructor has ended every object before these go.
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<SceneLoader> scenes_;
    std::unique_ptr<ObjectLife> life_;
    std::unique_ptr<ObjectIndex> index_;
};

}  // namespace vx
