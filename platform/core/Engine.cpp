/*
 * Runs the game frame by frame and ties together the parts that own objects, scenes, scheduled
 * calls, settings and stored preferences. A frame moves the clocks once, then goes through input,
 * fixed steps, starts, updates, scheduled work, animation, late updates and rendering, and leaves
 * destruction and scene changes for its end. Component loops go by a cached run flag and by lists
 * filled at registration, which must be kept in step with the components' state. Several engines
 * can exist at once; the one being built, stepped or torn down makes itself current. Object and
 * scene calls are mostly passed on to the part in charge.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/FrameSystems.h"
#include "platform/core/ObjectLife.h"
#include "platform/core/Preferences.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Settings.h"
#include "platform/core/SystemClock.h"
#include "platform/core/TimedHeap.h"

namespace vx {

namespace {

// Every engine alive, oldest first: when the current one ends, the newest survivor takes over,
// whatever order the engines end in.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}
// Bounds the catching up after a long frame. Without it, slow fixed steps would lengthen the
// frame, and the longer frame would ask for still more steps.
constexpr int kMaxFixedStepsPerFrame = 8;

}  // namespace

void Engine::NoEngineRunning() {
    // Goes to stderr because the log belongs to an engine, and there is none.
    std::fprintf(stderr, "no engine is running\n");
    std::abort();
}

// The parts built in this list receive an engine that is not set up yet: settings, clock,
// preferences and systems follow in the body.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      scheduler_(std::make_unique<Scheduler>(*this)),
      scenes_(std::make_unique<SceneLoader>(*this)),
      life_(std::make_unique<ObjectLife>(*this)),
      index_(std::make_unique<ObjectIndex>()) {
    // Registered and made current first, so that code run by the rest of the constructor reaches
    // this engine.
    LiveEngines().push_back(this);
    current_ = this;
    log_.SetEcho(config_.echoLog);
    contentDir_ =
        config_.contentDir.empty() ? std::string(VX_SOURCE_DIR) + "/content" : config_.contentDir;
    settings_ =
        std::make_unique<Settings>(Settings::Load(contentDir_, config_.userSettingsFile, log_));
    // Overrides go in before the seed and the preferences path are read, so they can change both.
    for (auto& [k, v] : config_.settingsOverrides.items()) settings_->Set(k, v);
    clock_ = config_.clock ? config_.clock : std::make_shared<SystemClock>();
    // A seed in the config wins over the setting; with neither it is 1, so runs start from the
    // same random state by default.
    uint32_t seed =
        config_.seed ? *config_.seed : static_cast<uint32_t>(settings_->GetInt("seed", 1));
    random_.Seed(seed);
    // An explicit path wins over prefsInMemory. Without either, the path comes from the settings,
    // then from the default.
    if (config_.prefsInMemory && config_.prefsPath.empty())
        prefs_ = Preferences::OpenInMemory(log_);
    else
        prefs_ =
            Preferences::Open(config_.prefsPath.empty()
                                  ? settings_->GetString("prefsPath", Settings::DefaultPrefsPath())
                                  : config_.prefsPath,
                              log_);

    // The registry is shared by the whole process, so these two calls run again for each new
    // engine, before its systems are made.
    Registry::Instance().Finalize();
    Registry::Instance().ResetStatics();

    for (const SystemSlot& slot : FrameSystems()) AddSystem(slot);
    for (const SystemSlot& slot : config_.extraSystems) AddSystem(slot);
    scenes_->LoadBuildList();
}

void Engine::AddSystem(const SystemSlot& slot) {
    auto s = slot.make();
    s->engine_ = this;
    // The lookup and the hook lists hold plain pointers, while systems_ owns the object. Within a
    // hook, systems run in the order they were added, so the config's extra ones come after the
    // built-in ones. A later slot of the same type takes over the lookup, but both stay in their
    // hook lists.
    systemsByType_[slot.type] = s.get();
    for (FrameHook hook : slot.hooks) hooked_[static_cast<size_t>(hook)].push_back(s.get());
    systems_.push_back(std::move(s));
}

Engine::~Engine() {
    Engine* const before = current_;
    current_ = this;  // the teardown's handlers reach this engine
    // Quitting: a scene that a handler asks for now is never switched to.
    scenes_->Close();
    // Objects go while the scheduler, preferences and systems still exist, since their handlers
    // may use them. The commit comes after, so what those handlers stored is written too.
    life_->DestroyAll();
    scheduler_->DropSequences();
    if (prefs_) prefs_->Commit();
    systems_.clear();
    auto& live = LiveEngines();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // The pointer is only compared, not followed. With engines A and B and B current, ending A
    // leaves B current; ending B finds B gone from the list and falls back to A.
    const bool beforeLives = std::find(live.begin(), live.end(), before) != live.end();
    current_ = beforeLives ? before : (live.empty() ? nullptr : live.back());
}

std::string Engine::ContentPath(const std::string& relative) const {
    return contentDir_ + "/" + relative;
}

// ---------------------------------------------------------------- frames

void Engine::Step(int frames) {
    for (int i = 0; i < frames; ++i) StepWith(config_.frameTime);
}

void Engine::Advance(double seconds) {
    // Counts unscaled time, so a time scale of 0 does not keep the loop from ending. It runs whole
    // frames: 0.05 seconds at 0.02 a frame takes three. The epsilon stops rounding from adding one
    // more. frameTime must be above zero.
    const double start = unscaledTime_;
    while (unscaledTime_ - start < seconds - kTimeEpsilon) StepWith(config_.frameTime);
}

void Engine::StepWith(double unscaledDelta) {
    current_ = this;
    inFrame_ = true;
    ++frameCount_;
    unscaledDt_ = unscaledDelta;
    // The clocks move once, before the first hook, so everything in the frame outside the fixed
    // steps sees the same time. Only the scaled delta follows timeScale_.
    dt_ = unscaledDelta * timeScale_;
    time_ += dt_;
    unscaledTime_ += unscaledDelta;

    // One frame, in this order; platform/systems/FrameSystems.cpp says which systems fill each
    // hook.
    for (EngineSystem* s : Hooked(FrameHook::Input)) s->Input();
    for (EngineSystem* s : Hooked(FrameHook::Playback)) s->Playback();
    for (EngineSystem* s : Hooked(FrameHook::Presses)) s->Presses();
    RunFixed();  // each step: BeforeFixedStep, FixedUpdate, FixedStep
    RunStarts();
    RunUpdates();
    scheduler_->RunInvokes();
    scheduler_->RunSequences();
    for (EngineSystem* s : Hooked(FrameHook::Tweens)) s->Tweens(static_cast<float>(dt_));
    for (EngineSystem* s : Hooked(FrameHook::Animate)) s->Animate(static_cast<float>(dt_));
    // Comes after tweens and animation, so a late update sees this frame's results, and rendering
    // sees what the late updates changed.
    RunLateUpdates();
    for (EngineSystem* s : Hooked(FrameHook::Render)) s->Render();
    EndOfFrame();  // destruction, scene changes, the store, then EndFrame
    inFrame_ = false;
}

void Engine::RunFixed() {
    // While time is stopped no fixed step runs, and the time already saved up waits for it to
    // resume.
    if (timeScale_ <= 0) return;
    fixedAccum_ += dt_;
    int steps = 0;
    // With a fixed step of 0.02 and a frame of 0.05, two steps run and 0.01 stays for the next
    // frame, which then runs three. The epsilon lets a step run when rounding leaves the sum a
    // hair short.
    while (fixedAccum_ >= fixedDeltaTime_ - kTimeEpsilon && steps < kMaxFixedStepsPerFrame) {
        fixedAccum_ -= fixedDeltaTime_;
        fixedTime_ += fixedDeltaTime_;
        ++steps;
        inFixed_ = true;
        for (EngineSystem* s : Hooked(FrameHook::BeforeFixedStep))
            s->BeforeFixedStep(fixedDeltaTime_);
        // The size is taken once and the list is read by index, because a handler can create
        // components: they are appended, may move the storage, and wait for the next step. The
        // list must not shrink inside this loop. RunUpdates and RunLateUpdates work the same way.
        const size_t n = fixedUpdates_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = fixedUpdates_[i];
            if (c->runs_) c->FixedUpdate();
        }
        for (EngineSystem* s : Hooked(FrameHook::FixedStep)) s->FixedStep(fixedDeltaTime_);
        inFixed_ = false;
    }
    if (steps == kMaxFixedStepsPerFrame) {
        // A stall drops the fixed steps it could not run, and fixed time jumps with it, so
        // time() in FixedUpdate stays within a step of the frame's time.
        fixedAccum_ = 0;
        fixedTime_ = time_;
    }
}

void Engine::QueueStart(Component* c) {
    // The flag keeps a component from entering the queue twice, for example when it is switched
    // off and on before its start.
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    startQueue_.push_back(c);
}

void Engine::RunStarts() {
    // Starts queued by other Starts run in the same pass, before any first Update.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        // Cleared before the checks, so that a component skipped for being disabled or inactive
        // can be queued again later. Skipping drops it from this queue.
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_) continue;
        if (!c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
        // Set before the call, so that Start running into QueueStart for the same component does
        // not queue it again.
        c->started_ = true;
        c->Start();
        // The flag is worked out after Start, which may have disabled or destroyed the component;
        // from here on the update loops pick it up.
        RefreshRuns(c);
    }
    startQueue_.clear();
}

// Whatever changes one of these four inputs has to call this afterwards, or the component keeps
// running, or stays idle, on the old value.
void Engine::RefreshRuns(Component* c) {
    // The per-frame loops read this one flag: following each component to its object there
    // costs a cache miss per component every frame.
    c->runs_ = c->started_ && c->enabled_ && !c->destroyed_ && c->gameObject_->activeInHierarchy_;
}

void Engine::RunUpdates() {
    const size_t n = updates_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updates_[i];
        if (c->runs_) c->Update();
    }
}

void Engine::RunLateUpdates() {
    const size_t n = lateUpdates_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateUpdates_[i];
        if (c->runs_) c->LateUpdate();
    }
}

void Engine::RegisterComponent(Component* c) {
    // Only types that have a handler enter its list, so an empty Update costs nothing per frame.
    // Components run in the order they were registered.
    const TypeInfo& t = *c->type_;
    if (t.hasUpdate) updates_.push_back(c);
    if (t.hasLateUpdate) lateUpdates_.push_back(c);
    if (t.hasFixedUpdate) fixedUpdates_.push_back(c);
}

// Goes by destroyed_, which must be set before the call, and has to run before the components are
// freed, since the lists hold plain pointers. The flags limit the sweep to lists the destroyed
// types can be in; remove_if keeps the order of the rest.
void Engine::DropDestroyedFromFrame(const std::vector<Component*>& destroyed) {
    bool update = false, late = false, fixed = false;
    for (const Component* c : destroyed) {
        update = update || c->type_->hasUpdate;
        late = late || c->type_->hasLateUpdate;
        fixed = fixed || c->type_->hasFixedUpdate;
    }
    const auto drop = [](std::vector<Component*>& list) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](const Component* c) { return c->destroyed_; }),
                   list.end());
    };
    if (update) drop(updates_);
    if (late) drop(lateUpdates_);
    if (fixed) drop(fixedUpdates_);
    // Swept in any case, since a component of any type can be waiting for its Start.
    drop(startQueue_);
}

void Engine::EndOfFrame() {
    // The order matters: destruction and scene changes run handlers that may store preferences,
    // and the step after them writes those in the same frame. The EndFrame hooks then see the
    // settled state.
    life_->ProcessDestroys();
    scenes_->FinishLoads();
    SettlePrefsAtFrameEnd();
    for (EngineSystem* s : Hooked(FrameHook::EndFrame)) s->EndFrame();
}

void Engine::SettlePrefsAtFrameEnd() {
    if (!prefs_) return;
    // However many values were stored during the frame, they go out in one commit here. Upkeep is
    // left to frames with nothing to write.
    if (prefs_->HasPending())
        prefs_->Commit();
    else
        prefs_->MaintainIdleFrame();
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
    // This and the calls below go to life_, which exists from the constructor's initializer list
    // on, before the settings are loaded.
    return life_->CreateObject(name, parent);
}

GameObject* Engine::Instantiate(const GameObject* original) {
    return life_->Instantiate(original);
}

GameObject* Engine::Instantiate(const GameObject* original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    return life_->Instantiate(original, position, rotation, parent);
}

GameObject* Engine::Instantiate(const Prefab& prefab) {
    return life_->Instantiate(prefab);
}

GameObject* Engine::Instantiate(const Prefab& prefab, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    return life_->Instantiate(prefab, position, rotation, parent);
}

void Engine::Destroy(Object* object, float delay) {
    life_->Destroy(object, delay);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    life_->DontDestroyOnLoad(object);
}

std::vector<GameObject*> Engine::LiveObjects() const {
    std::vector<GameObject*> out;
    for (const auto& g : objects_)
        if (g->live_ && !g->template_) out.push_back(g.get());
    return out;
}

GameObject* Engine::Find(const std::string& nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    const bool isPath = nameOrPath.find('/') != std::string::npos;
    for (const auto& g : objects_) {
        if (!g->live_ || !g->activeInHierarchy_ || g->destroyPending_) continue;
        if (!isPath) {
            if (g->name == nameOrPath) return g.get();
        } else {
            // An object whose Path() is "/Root/Arm/Hand" is found by that full path and by
            // "Arm/Hand", but not by "/Arm/Hand", since a leading '/' asks for the whole path.
            // "rm/Hand" fails because the character before it is not '/'. The path is built for
            // each candidate, so a plain name is cheaper to look up.
            const std::string p = g->Path();
            if (p == nameOrPath ||
                (nameOrPath[0] != '/' && p.size() > nameOrPath.size() &&
                 p.compare(p.size() - nameOrPath.size(), nameOrPath.size(), nameOrPath) == 0 &&
                 p[p.size() - nameOrPath.size() - 1] == '/'))
                return g.get();
        }
    }
    return nullptr;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    // Goes through the tag index, not the whole object list; the first entry that passes Findable
    // wins.
    for (const TagEntry& e : index_->WithTag(tag))
        if (Findable(*e.object)) return e.object;
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    // A list of its own, so the caller can retag or destroy the objects while going through it.
    std::vector<GameObject*> out;
    for (const TagEntry& e : index_->WithTag(tag))
        if (Findable(*e.object)) out.push_back(e.object);
    return out;
}

const std::vector<ComponentEntry>& Engine::ComponentsOfType(const TypeInfo& type) const {
    return index_->OfType(type);
}

uint64_t Engine::lookupGeneration() const {
    return index_->generation();
}

// ---------------------------------------------------------------- scenes

const std::vector<BuildEntry>& Engine::buildList() const {
    return scenes_->buildList();
}

const BuildEntry* Engine::FindScene(const std::string& nameOrAlias) const {
    return scenes_->FindScene(nameOrAlias);
}

const BuildEntry* Engine::FindScene(int buildIndex) const {
    return scenes_->FindScene(buildIndex);
}

void Engine::LoadScene(const std::string& nameOrAlias) {
    scenes_->LoadScene(nameOrAlias);
}

void Engine::LoadScene(int buildIndex) {
    scenes_->LoadScene(buildIndex);
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(const std::string& nameOrAlias) {
    return scenes_->LoadSceneAsync(nameOrAlias);
}

bool Engine::LoadSceneNow(const std::string& nameOrAlias) {
    return scenes_->LoadSceneNow(nameOrAlias);
}

bool Engine::LoadSceneFile(const std::string& file, const std::string& sceneName) {
    return scenes_->LoadSceneFile(file, sceneName);
}

const std::string& Engine::activeSceneName() const {
    return scenes_->activeSceneName();
}

int Engine::activeSceneIndex() const {
    return scenes_->activeSceneIndex();
}

GameObject* Engine::LoadTemplate(const std::string& file) {
    // The root that comes back is inert and shared through the cache, so callers should make
    // copies with Instantiate and leave the root itself unchanged.
    return scenes_->LoadTemplate(file);
}

Prefab Engine::GetPrefab(const std::string& file) {
    return scenes_->GetPrefab(file);
}

const std::vector<std::string>& Engine::sceneLoads() const {
    return scenes_->sceneLoads();
}

}  // namespace vx
