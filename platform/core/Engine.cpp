#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "platform/core/ContentLoader.h"
#include "platform/core/Preferences.h"
#include "platform/core/Reflection.h"
#include "platform/core/Settings.h"
#include "platform/core/SystemClock.h"

namespace vx {

namespace {

Engine* g_current = nullptr;
// Every engine alive, oldest first: when the current one ends, the newest survivor takes over,
// whatever order the engines end in.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}
// Scheduled work whose due time is within this of the clock runs this frame; fixed-step
// times accumulate rounding that must not push a due call a frame late.
constexpr double kTimeEpsilon = 1e-7;
constexpr int kMaxFixedStepsPerFrame = 8;
constexpr int kAsyncLoadFrames = 10;

struct SystemDecl {
    std::type_index type;
    int order;
    Engine::SystemFactory factory;
};
std::vector<SystemDecl>& SystemDecls() {
    static std::vector<SystemDecl> decls;
    return decls;
}

template <class Heap>
void HeapPush(Heap& h, typename Heap::value_type v) {
    h.push_back(std::move(v));
    std::push_heap(h.begin(), h.end(), std::greater<>());
}
template <class Heap>
typename Heap::value_type HeapPop(Heap& h) {
    std::pop_heap(h.begin(), h.end(), std::greater<>());
    auto v = std::move(h.back());
    h.pop_back();
    return v;
}

void CollectTree(GameObject* g, std::vector<GameObject*>& out) {
    out.push_back(g);
    for (GameObject* c : g->children()) CollectTree(c, out);
}

}  // namespace

bool Engine::DeclareSystem(std::type_index type, int order, SystemFactory factory) {
    SystemDecls().push_back({type, order, factory});
    return true;
}

Engine& Engine::Current() {
    if (!g_current) {
        std::fprintf(stderr, "no engine is running\n");
        std::abort();
    }
    return *g_current;
}
Engine* Engine::CurrentOrNull() {
    return g_current;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    LiveEngines().push_back(this);
    g_current = this;
    log_.SetEcho(config_.echoLog);
    contentDir_ =
        config_.contentDir.empty() ? std::string(VX_SOURCE_DIR) + "/content" : config_.contentDir;
    settings_ =
        std::make_unique<Settings>(Settings::Load(contentDir_, config_.userSettingsFile, log_));
    for (auto& [k, v] : config_.settingsOverrides.items()) settings_->Set(k, v);
    clock_ = config_.clock ? config_.clock : std::make_shared<SystemClock>();
    uint32_t seed =
        config_.seed ? *config_.seed : static_cast<uint32_t>(settings_->GetInt("seed", 1));
    random_.Seed(seed);
    if (config_.prefsInMemory && config_.prefsPath.empty())
        prefs_ = Preferences::OpenInMemory(log_);
    else
        prefs_ =
            Preferences::Open(config_.prefsPath.empty()
                                  ? settings_->GetString("prefsPath", Settings::DefaultPrefsPath())
                                  : config_.prefsPath,
                              log_);

    Registry::Instance().Finalize();
    Registry::Instance().ResetStatics();

    auto decls = SystemDecls();
    std::stable_sort(decls.begin(), decls.end(),
                     [](const SystemDecl& a, const SystemDecl& b) { return a.order < b.order; });
    for (const auto& d : decls) {
        auto s = d.factory();
        s->engine_ = this;
        systemsByType_[d.type] = s.get();
        systems_.push_back(std::move(s));
    }
    LoadBuildList();
}

Engine::~Engine() {
    Engine* const before = g_current;
    g_current = this;  // the teardown's handlers reach this engine
    DestroyAll();
    if (prefs_) prefs_->Commit();
    systems_.clear();
    auto& live = LiveEngines();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    const bool beforeLives = std::find(live.begin(), live.end(), before) != live.end();
    g_current = beforeLives ? before : (live.empty() ? nullptr : live.back());
}

void Engine::DestroyAll() {
    // Quitting: every live object gets its disable and destroy handlers, templates go quietly.
    // A scene that a handler asks for now is never switched to.
    sceneBusy_ = true;
    std::vector<GameObject*> objs;
    std::vector<Component*> comps;
    for (auto& g : objects_)
        if (!g->parent_) CollectTree(g.get(), objs);
    DestroyNow(objs, comps);
    objects_.clear();
    for (auto& [id, s] : sequences_) s->root = Routine();
    sequences_.clear();
}

std::string Engine::ContentPath(const std::string& relative) const {
    return contentDir_ + "/" + relative;
}

// ---------------------------------------------------------------- frames

void Engine::Step(int frames) {
    for (int i = 0; i < frames; ++i) StepWith(config_.frameTime);
}

void Engine::Advance(double seconds) {
    const double start = unscaledTime_;
    while (unscaledTime_ - start < seconds - kTimeEpsilon) StepWith(config_.frameTime);
}

void Engine::StepWith(double unscaledDelta) {
    g_current = this;
    inFrame_ = true;
    ++frameCount_;
    unscaledDt_ = unscaledDelta;
    dt_ = unscaledDelta * timeScale_;
    time_ += dt_;
    unscaledTime_ += unscaledDelta;

    for (auto& s : systems_) s->BeginFrame();
    RunFixed();
    RunStarts();
    RunUpdates();
    RunInvokes();
    RunSequences();
    for (auto& s : systems_) s->AfterSequences(static_cast<float>(dt_));
    for (auto& s : systems_) s->Animate(static_cast<float>(dt_));
    RunLateUpdates();
    for (auto& s : systems_) s->Render();
    EndOfFrame();
    inFrame_ = false;
}

void Engine::RunFixed() {
    if (timeScale_ <= 0) return;
    fixedAccum_ += dt_;
    int steps = 0;
    while (fixedAccum_ >= fixedDeltaTime_ - kTimeEpsilon && steps < kMaxFixedStepsPerFrame) {
        fixedAccum_ -= fixedDeltaTime_;
        fixedTime_ += fixedDeltaTime_;
        ++steps;
        inFixed_ = true;
        for (auto& s : systems_) s->BeforeFixedStep(fixedDeltaTime_);
        const size_t n = fixedUpdates_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = fixedUpdates_[i];
            if (c->runs_) c->FixedUpdate();
        }
        for (auto& s : systems_) s->FixedStep(fixedDeltaTime_);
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
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    startQueue_.push_back(c);
}

void Engine::RunStarts() {
    // Starts queued by other Starts run in the same pass, before any first Update.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_) continue;
        if (!c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
        c->started_ = true;
        c->Start();
        RefreshRuns(c);
    }
    startQueue_.clear();
}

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

// ---------------------------------------------------------------- scheduled calls

uint64_t Engine::ScheduleInvoke(Component* c, const std::string& method, double delay,
                                double period, bool repeating) {
    const MethodInfo* m = c->type_->FindMethod(method);
    if (!m) {
        log_.Write("Trying to Invoke method: " + c->typeName() + "." + method +
                   " couldn't be called.");
        return 0;
    }
    if (repeating && period <= 0) {
        log_.Write("InvokeRepeating " + c->typeName() + "." + method +
                   ": the period must be positive; called once.");
        repeating = false;
    }
    const uint64_t id = nextId_++;
    invokes_.emplace(id, InvokeRecord{c, c->anchor(), m, method, period, repeating});
    c->invokes_.push_back(id);
    HeapPush(invokeHeap_, TimedEntry{time_ + std::max(0.0, delay), nextOrder_++, id});
    return id;
}

void Engine::CancelInvoke(Component* c, const std::string* method) {
    auto& ids = c->invokes_;
    for (auto it = ids.begin(); it != ids.end();) {
        auto rec = invokes_.find(*it);
        if (rec == invokes_.end() || !method || rec->second.name == *method) {
            if (rec != invokes_.end()) invokes_.erase(rec);
            it = ids.erase(it);
        } else {
            ++it;
        }
    }
}

bool Engine::IsInvoking(const Component* c, const std::string* method) const {
    for (uint64_t id : c->invokes_) {
        auto rec = invokes_.find(id);
        if (rec != invokes_.end() && (!method || rec->second.name == *method)) return true;
    }
    return false;
}

void Engine::RunInvokes() {
    // Entries made during this pass (new calls, repeats) wait for the next frame, so a call runs
    // at most once a frame; they are set aside, not left at the front, or a fast repeat would
    // hold back every call due after it.
    const uint64_t orderLimit = nextOrder_;
    heldBack_.clear();
    while (!invokeHeap_.empty() && invokeHeap_.front().due <= time_ + kTimeEpsilon) {
        TimedEntry e = HeapPop(invokeHeap_);
        if (e.order >= orderLimit) {
            heldBack_.push_back(e);
            continue;
        }
        auto it = invokes_.find(e.id);
        if (it == invokes_.end()) continue;  // cancelled
        if (!it->second.anchor->target) {
            invokes_.erase(it);
            continue;
        }
        Component* c = it->second.component;
        const MethodInfo* m = it->second.method;
        if (it->second.repeating) {
            HeapPush(invokeHeap_, TimedEntry{e.due + it->second.period, nextOrder_++, e.id});
        } else {
            invokes_.erase(it);
            auto& ids = c->invokes_;
            ids.erase(std::remove(ids.begin(), ids.end(), e.id), ids.end());
        }
        m->call(*c, Arg{});
    }
    for (const TimedEntry& e : heldBack_) HeapPush(invokeHeap_, e);
}

// ---------------------------------------------------------------- timed sequences

SequenceHandle Engine::StartSequence(Component* c, Routine routine, const std::string& name) {
    if (!routine.handle()) return {};
    if (!c->gameObject_->live_ || !c->gameObject_->activeInHierarchy_) {
        log_.Write("Coroutine " + name + " couldn't be started because the game object '" +
                   c->gameObject_->name + "' is inactive!");
        return {};
    }
    auto seq = std::make_unique<Sequence>();
    Sequence* s = seq.get();
    s->id = nextId_++;
    s->engine = this;
    s->owner = c;
    s->name = name;
    s->root = std::move(routine);
    s->root.handle().promise().seq = s;
    s->current = s->root.handle();
    c->sequences_.push_back(s->id);
    sequences_.emplace(s->id, std::move(seq));
    const uint64_t id = s->id;
    Resume(s);  // runs to its first wait, as engines do
    return SequenceHandle{id};
}

void Sequence::SetWait(int kind, double seconds, std::function<bool()> pred) {
    switch (kind) {
        case 0:
            wait = Wait::Seconds;
            break;
        case 1:
            wait = Wait::RealSeconds;
            break;
        case 2:
            wait = Wait::Frame;
            break;
        default:
            wait = Wait::Until;
            break;
    }
    wakeAt = seconds;
    predicate = std::move(pred);
    engine->ScheduleWait(this);
}

void Engine::ScheduleWait(Sequence* s) {
    switch (s->wait) {
        case Sequence::Wait::Seconds:
            s->wakeAt = time_ + std::max(0.0, s->wakeAt);
            HeapPush(seqTimeHeap_, TimedEntry{s->wakeAt, nextOrder_++, s->id});
            break;
        case Sequence::Wait::RealSeconds:
            s->wakeAt = unscaledTime_ + std::max(0.0, s->wakeAt);
            HeapPush(seqRealHeap_, TimedEntry{s->wakeAt, nextOrder_++, s->id});
            break;
        case Sequence::Wait::Frame:
            s->waitFrame = frameCount_;
            seqFrame_.push_back(s->id);
            break;
        case Sequence::Wait::Until:
            s->waitFrame = frameCount_;
            seqUntil_.push_back(s->id);
            break;
        case Sequence::Wait::None:
            break;
    }
}

void Engine::Resume(Sequence* s) {
    s->wait = Sequence::Wait::None;
    s->running = true;
    s->current.resume();
    s->running = false;
    if (s->finished || s->stopped) FinishSequence(s->id);
}

void Engine::FinishSequence(uint64_t id) {
    auto it = sequences_.find(id);
    if (it == sequences_.end()) return;
    Sequence* s = it->second.get();
    if (s->running) {
        s->stopped = true;  // ends when it next suspends
        return;
    }
    if (Component* c = s->owner) {
        auto& ids = c->sequences_;
        ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    }
    auto seq = std::move(it->second);
    sequences_.erase(it);
    seq->root = Routine();  // destroys the frames, nested ones included
}

void Engine::StopSequences(Component* c, const std::string* name) {
    std::vector<uint64_t> ids = c->sequences_;
    for (uint64_t id : ids) {
        auto it = sequences_.find(id);
        if (it == sequences_.end()) continue;
        if (!name || it->second->name == *name) {
            it->second->stopped = true;
            FinishSequence(id);
        }
    }
}

void Engine::StopSequence(uint64_t id) {
    auto it = sequences_.find(id);
    if (it == sequences_.end()) return;
    it->second->stopped = true;
    FinishSequence(id);
}

bool Engine::IsSequenceRunning(const Component* c, const std::string& name) const {
    for (uint64_t id : c->sequences_) {
        auto it = sequences_.find(id);
        if (it != sequences_.end() && !it->second->stopped && it->second->name == name) return true;
    }
    return false;
}

void Engine::RunSequences() {
    const uint64_t orderLimit = nextOrder_;
    auto resumeIf = [&](uint64_t id, Sequence::Wait expected) {
        auto it = sequences_.find(id);
        if (it == sequences_.end()) return;
        Sequence* s = it->second.get();
        if (s->stopped || s->wait != expected) return;
        Resume(s);
    };
    // As with scheduled calls, waits begun during this pass are held back to the next frame.
    auto drain = [&](std::vector<TimedEntry>& heap, double now, Sequence::Wait kind) {
        heldBack_.clear();
        while (!heap.empty() && heap.front().due <= now + kTimeEpsilon) {
            TimedEntry e = HeapPop(heap);
            if (e.order >= orderLimit)
                heldBack_.push_back(e);
            else
                resumeIf(e.id, kind);
        }
        for (const TimedEntry& e : heldBack_) HeapPush(heap, e);
    };
    drain(seqTimeHeap_, time_, Sequence::Wait::Seconds);
    drain(seqRealHeap_, unscaledTime_, Sequence::Wait::RealSeconds);
    // The waiting lists swap with a kept scratch list, so a steady frame allocates nothing.
    if (!seqFrame_.empty()) {
        std::vector<uint64_t>& waiting = waitScratch_;
        waiting.clear();
        waiting.swap(seqFrame_);
        for (uint64_t id : waiting) {
            auto it = sequences_.find(id);
            if (it == sequences_.end()) continue;
            if (it->second->waitFrame >= frameCount_) {
                seqFrame_.push_back(id);  // asked this frame: next frame
                continue;
            }
            resumeIf(id, Sequence::Wait::Frame);
        }
    }
    if (!seqUntil_.empty()) {
        std::vector<uint64_t>& waiting = waitScratch_;
        waiting.clear();
        waiting.swap(seqUntil_);
        for (uint64_t id : waiting) {
            auto it = sequences_.find(id);
            if (it == sequences_.end()) continue;
            Sequence* s = it->second.get();
            if (s->stopped || s->wait != Sequence::Wait::Until) continue;
            if (s->waitFrame >= frameCount_ || !s->predicate()) {
                seqUntil_.push_back(id);
                continue;
            }
            Resume(s);
        }
    }
}

// ---------------------------------------------------------------- objects

GameObject* Engine::NewInertObject(const std::string& name) {
    auto g = std::unique_ptr<GameObject>(new GameObject());
    g->engine_ = this;
    g->id_ = nextId_++;
    g->name = name;
    auto t = TypeOf<Transform>().create();
    t->engine_ = this;
    t->gameObject_ = g.get();
    t->type_ = &TypeOf<Transform>();
    t->id_ = nextId_++;
    g->transform_ = static_cast<Transform*>(t.get());
    g->components_.push_back(std::move(t));
    GameObject* raw = g.get();
    objects_.push_back(std::move(g));
    return raw;
}

void Engine::DiscardInert(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> all;
    for (GameObject* r : roots) CollectTree(r, all);
    std::unordered_map<const GameObject*, bool> doomed;
    for (GameObject* g : all) {
        doomed[g] = true;
        for (auto& c : g->components_) {
            c->destroyed_ = true;
            c->Kill();
        }
        g->Kill();
    }
    for (GameObject* r : roots)
        if (r->parent_ && !doomed.count(r->parent_)) {
            auto& sib = r->parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), r), sib.end());
        }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [&](const std::unique_ptr<GameObject>& g) {
                                      return doomed.count(g.get()) > 0;
                                  }),
                   objects_.end());
}

void Engine::RegisterComponent(Component* c) {
    const TypeInfo& t = *c->type_;
    if (t.hasUpdate) updates_.push_back(c);
    if (t.hasLateUpdate) lateUpdates_.push_back(c);
    if (t.hasFixedUpdate) fixedUpdates_.push_back(c);
}

void Engine::Commit(const std::vector<GameObject*>& roots, int sceneHandle) {
    std::vector<GameObject*> all;
    for (GameObject* r : roots) CollectTree(r, all);
    for (GameObject* g : all) {
        g->live_ = true;
        g->template_ = false;
        g->scene_ = sceneHandle;
        for (auto& c : g->components_) RegisterComponent(c.get());
    }
    std::vector<GameObject*> active;
    for (GameObject* r : roots)
        if (r->activeSelf_ && (!r->parent_ || r->parent_->activeInHierarchy_)) active.push_back(r);
    ActivateTrees(active);
}

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
    GameObject* g = NewInertObject(name);
    if (parent) {
        g->parent_ = parent;
        parent->children_.push_back(g);
    }
    Commit({g}, parent ? parent->scene_ : activeSceneHandle_);
    return g;
}

Component* Engine::AddComponent(GameObject* g, const TypeInfo& type) {
    if (!type.create) return nullptr;
    auto c = type.create();
    c->engine_ = this;
    c->gameObject_ = g;
    c->type_ = &type;
    c->id_ = nextId_++;
    Component* raw = c.get();
    g->components_.push_back(std::move(c));
    if (g->live_) {
        RegisterComponent(raw);
        if (g->activeInHierarchy_) {
            raw->awoken_ = true;
            raw->Awake();
            if (raw->enabled_ && g->activeInHierarchy_ && !raw->destroyed_) {
                raw->enabledCalled_ = true;
                raw->OnEnable();
            }
            QueueStart(raw);
        }
    }
    return raw;
}

void Engine::ActivateTree(GameObject* root) {
    ActivateTrees({root});
}

void Engine::ActivateTrees(const std::vector<GameObject*>& roots) {
    // Every object of the batch is active before the first Awake, so Awake can find any of
    // them by name or tag, as a freshly loaded scene allows.
    std::vector<GameObject*> nodes;
    auto walk = [&](auto& self, GameObject* g) -> void {
        if (!g->activeSelf_ || g->activeInHierarchy_) return;
        g->activeInHierarchy_ = true;
        nodes.push_back(g);
        for (GameObject* c : g->children_) self(self, c);
    };
    for (GameObject* r : roots) walk(walk, r);
    for (GameObject* g : nodes) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->destroyed_ || !g->activeInHierarchy_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->enabledCalled_ && g->activeInHierarchy_ && !c->destroyed_) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
            if (c->enabled_) QueueStart(c);
            RefreshRuns(c);
        }
    }
}

void Engine::DeactivateTree(GameObject* root) {
    std::vector<GameObject*> nodes;
    auto walk = [&](auto& self, GameObject* g) -> void {
        if (!g->activeInHierarchy_) return;
        g->activeInHierarchy_ = false;
        nodes.push_back(g);
        for (GameObject* c : g->children_) self(self, c);
    };
    walk(walk, root);
    for (GameObject* g : nodes) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            RefreshRuns(c);
            // Sequences end for good on deactivation; scheduled calls stay.
            StopSequences(c, nullptr);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
}

void Engine::SetActive(GameObject* g, bool value) {
    if (g->activeSelf_ == value) return;
    g->activeSelf_ = value;
    if (!g->live_) return;
    const bool parentActive = !g->parent_ || g->parent_->activeInHierarchy_;
    if (!parentActive) return;
    if (value)
        ActivateTree(g);
    else
        DeactivateTree(g);
}

void Engine::SetComponentEnabled(Component* c, bool value) {
    if (c->enabled_ == value) return;
    c->enabled_ = value;
    RefreshRuns(c);
    GameObject* g = c->gameObject_;
    if (!g->live_ || !g->activeInHierarchy_) return;
    if (value && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
        QueueStart(c);
    } else if (!value && c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
}

void Engine::SetParent(GameObject* child, GameObject* parent) {
    if (child->parent_ == parent) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == child) {
            log_.Write("SetParent: " + child->name +
                       " cannot become a child of its own descendant");
            return;
        }
    const bool wasActive = child->activeInHierarchy_;
    if (child->parent_) {
        auto& sib = child->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), child), sib.end());
    }
    child->parent_ = parent;
    if (parent) {
        parent->children_.push_back(child);
        std::vector<GameObject*> all;
        CollectTree(child, all);
        for (GameObject* g : all) g->scene_ = parent->scene_;
    }
    if (!child->live_) return;
    const bool nowActive = child->activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (wasActive && !nowActive) DeactivateTree(child);
    if (!wasActive && nowActive) ActivateTree(child);
}

GameObject* Engine::CopyTree(const GameObject* original, RemapTable& table) {
    GameObject* g = NewInertObject(original->name);
    g->tag = original->tag;
    g->layer = original->layer;
    g->activeSelf_ = original->activeSelf_;
    table.map[original] = g;
    for (const auto& oc : original->components_) {
        Component* c =
            oc.get() == original->transform_ ? g->transform_ : AddComponent(g, *oc->type_);
        if (!c) continue;
        table.map[oc.get()] = c;
        c->enabled_ = oc->enabled_;
        for (const TypeInfo* t = oc->type_; t; t = t->base)
            for (const auto& f : t->fields) f.copy(*c, *oc);
    }
    for (const GameObject* child : original->children_) {
        GameObject* cc = CopyTree(child, table);
        cc->parent_ = g;
        g->children_.push_back(cc);
    }
    return g;
}

GameObject* Engine::CloneInert(const GameObject* original) {
    RemapTable table;
    GameObject* root = CopyTree(original, table);
    for (auto& [from, to] : table.map) {
        (void)from;
        if (auto* c = dynamic_cast<Component*>(to))
            for (const TypeInfo* t = c->type_; t; t = t->base)
                for (const auto& f : t->fields) f.remap(*c, table);
    }
    return root;
}

GameObject* Engine::CachedTemplate(const std::string& file) const {
    auto it = templates_.find(file);
    return it == templates_.end() ? nullptr : it->second.get();
}

void Engine::CacheTemplate(const std::string& file, GameObject* root) {
    templates_[file] = root;
}

GameObject* Engine::Instantiate(const GameObject* original) {
    if (!original) {
        log_.Write("Instantiate: the object to copy is missing");
        return nullptr;
    }
    GameObject* root = CloneInert(original);
    root->name += "(Clone)";
    Commit({root}, activeSceneHandle_);
    return root;
}

GameObject* Engine::Instantiate(const GameObject* original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    if (!original) return Instantiate(original);
    GameObject* root = CloneInert(original);
    root->name += "(Clone)";
    if (parent) {
        root->parent_ = parent->gameObject();
        parent->gameObject()->children_.push_back(root);
    }
    root->transform_->SetPosition(position);
    root->transform_->SetRotation(rotation);
    Commit({root}, parent ? parent->gameObject()->scene_ : activeSceneHandle_);
    return root;
}

GameObject* Engine::Instantiate(const Prefab& prefab) {
    if (!prefab.root) {
        log_.Write("Instantiate: template " + (prefab.file.empty() ? "(none)" : prefab.file) +
                   " is missing");
        return nullptr;
    }
    return Instantiate(prefab.root.get());
}

GameObject* Engine::Instantiate(const Prefab& prefab, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    if (!prefab.root) return Instantiate(prefab);
    return Instantiate(prefab.root.get(), position, rotation, parent);
}

void Engine::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        HeapPush(delayedDestroy_, DelayedDestroy{time_ + delay, nextOrder_++, object->anchor()});
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        if (g->destroyPending_) return;
        g->destroyPending_ = true;
    }
    pendingDestroy_.push_back(object->anchor());
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    std::vector<GameObject*> all;
    CollectTree(root, all);
    for (GameObject* g : all) g->scene_ = 0;
}

void Engine::DestroyNow(std::vector<GameObject*>& objects, std::vector<Component*>& components) {
    // Handlers first, while every object is still intact. Components that a handler adds to a
    // dying object go with it, handlers included, in a further round.
    size_t next = 0;
    for (;;) {
        for (GameObject* g : objects) {
            for (size_t i = 0; i < g->components_.size(); ++i) {
                Component* c = g->components_[i].get();
                // Earlier rounds marked theirs destroyed, so only new ones are picked up.
                if (!c->destroyed_) components.push_back(c);
            }
        }
        if (next == components.size()) break;
        for (; next < components.size(); ++next) {
            Component* c = components[next];
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            c->destroyed_ = true;
            c->runs_ = false;
            StopSequences(c, nullptr);
            CancelInvoke(c, nullptr);
        }
    }
    for (GameObject* g : objects) {
        g->activeInHierarchy_ = false;
        for (auto& s : systems_) s->OnObjectDestroyed(g);
    }
    for (Component* c : components) c->Kill();
    for (GameObject* g : objects) g->Kill();
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                  [](Component* c) { return c->destroyed_; }),
                   updates_.end());
    lateUpdates_.erase(std::remove_if(lateUpdates_.begin(), lateUpdates_.end(),
                                      [](Component* c) { return c->destroyed_; }),
                       lateUpdates_.end());
    fixedUpdates_.erase(std::remove_if(fixedUpdates_.begin(), fixedUpdates_.end(),
                                       [](Component* c) { return c->destroyed_; }),
                        fixedUpdates_.end());
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(),
                                     [](Component* c) { return c->destroyed_; }),
                      startQueue_.end());
}

void Engine::ProcessDestroys() {
    while (!delayedDestroy_.empty() && delayedDestroy_.front().due <= time_ + kTimeEpsilon) {
        DelayedDestroy d = HeapPop(delayedDestroy_);
        if (d.anchor->target) Destroy(d.anchor->target, 0);
    }
    // Objects that OnDestroy handlers destroy go in the same frame; the bound stops a handler
    // chain that keeps making and destroying objects from hanging the frame.
    for (int round = 0; round < 64 && !pendingDestroy_.empty(); ++round) DestroyPending();
}

void Engine::DestroyPending() {
    std::vector<std::shared_ptr<Anchor>> pending;
    pending.swap(pendingDestroy_);
    std::vector<GameObject*> objs;
    std::vector<Component*> loose;
    for (auto& a : pending) {
        Object* o = a->target;
        if (!o) continue;
        if (auto* g = dynamic_cast<GameObject*>(o)) {
            CollectTree(g, objs);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            if (c == c->gameObject_->transform_) {
                log_.Write("Destroying the transform of " + c->gameObject_->name +
                           " is not allowed");
                continue;
            }
            if (std::find(loose.begin(), loose.end(), c) == loose.end()) loose.push_back(c);
        }
    }
    std::sort(objs.begin(), objs.end());
    objs.erase(std::unique(objs.begin(), objs.end()), objs.end());
    std::unordered_map<const GameObject*, bool> doomed;
    for (GameObject* g : objs) doomed[g] = true;
    // Keep creation order for the handlers.
    std::vector<GameObject*> ordered;
    for (auto& g : objects_)
        if (doomed.count(g.get())) ordered.push_back(g.get());
    loose.erase(std::remove_if(loose.begin(), loose.end(),
                               [&](Component* c) {
                                   return doomed.count(c->gameObject_) > 0 || c->destroyed_;
                               }),
                loose.end());
    std::vector<Component*> comps = loose;
    DestroyNow(ordered, comps);
    for (Component* c : loose) {
        auto& list = c->gameObject_->components_;
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
            list.end());
    }
    for (GameObject* g : ordered)
        if (g->parent_ && !doomed.count(g->parent_)) {
            auto& sib = g->parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), g), sib.end());
        }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [&](const std::unique_ptr<GameObject>& g) {
                                      return doomed.count(g.get()) > 0;
                                  }),
                   objects_.end());
}

void Engine::EndOfFrame() {
    ProcessDestroys();
    if (!asyncLoads_.empty()) {
        // A copy: the handlers of a scene that finishes loading may start other loads.
        const auto loads = asyncLoads_;
        for (const auto& load : loads) {
            AsyncLoad& op = *load;
            if (op.framesLeft > 0) --op.framesLeft;
            op.progress = 0.9f * static_cast<float>(op.framesTotal - op.framesLeft) /
                          static_cast<float>(op.framesTotal);
            if (op.framesLeft > 0 || !op.allowSceneActivation || pendingLoad_ || preparedScene_)
                continue;
            const BuildEntry* e = FindScene(op.scene);
            op.failed = !(e && PerformSceneLoad(BuildEntry(*e)));
            op.progress = 1.0f;
            op.isDone = true;
            asyncLoads_.erase(std::remove(asyncLoads_.begin(), asyncLoads_.end(), load),
                              asyncLoads_.end());
        }
    }
    if (pendingLoad_) {
        BuildEntry e = *pendingLoad_;
        pendingLoad_.reset();
        PerformSceneLoad(e);
    } else if (preparedScene_) {
        PreparedScene p = std::move(*preparedScene_);
        preparedScene_.reset();
        ActivateScene(std::move(p));
    }
    if (prefs_) {
        if (prefs_->HasPending())
            prefs_->Commit();
        else
            prefs_->MaintainIdleFrame();
    }
    for (auto& s : systems_) s->EndFrame();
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
    for (const auto& g : objects_)
        if (g->live_ && g->activeInHierarchy_ && !g->destroyPending_ && g->tag == tag)
            return g.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& g : objects_)
        if (g->live_ && g->activeInHierarchy_ && !g->destroyPending_ && g->tag == tag)
            out.push_back(g.get());
    return out;
}

// ---------------------------------------------------------------- scenes

void Engine::LoadBuildList() {
    const std::string path = ContentPath("build.json");
    if (!std::filesystem::exists(path)) return;
    try {
        buildList_ = ContentLoader::ReadBuildList(path, "build.json");
    } catch (const ContentError& e) {
        log_.Write(e.what());
        buildList_.clear();
    }
}

const BuildEntry* Engine::FindScene(const std::string& nameOrAlias) const {
    for (const auto& e : buildList_) {
        if (e.name == nameOrAlias) return &e;
    }
    for (const auto& e : buildList_)
        for (const auto& a : e.aliases)
            if (a == nameOrAlias) return &e;
    return nullptr;
}

const BuildEntry* Engine::FindScene(int buildIndex) const {
    for (const auto& e : buildList_)
        if (e.index == buildIndex) return &e;
    return nullptr;
}

void Engine::LoadScene(const std::string& nameOrAlias) {
    const BuildEntry* e = FindScene(nameOrAlias);
    if (!e) {
        log_.Write("Scene '" + nameOrAlias +
                   "' couldn't be loaded because it is not in the build list");
        return;
    }
    DiscardPreparedScene();  // the last request of a frame wins
    pendingLoad_ = *e;
}

void Engine::LoadScene(int buildIndex) {
    const BuildEntry* e = FindScene(buildIndex);
    if (!e) {
        log_.Write("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list");
        return;
    }
    DiscardPreparedScene();
    pendingLoad_ = *e;
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(const std::string& nameOrAlias) {
    auto op = std::make_shared<AsyncLoad>();
    op->scene = nameOrAlias;
    const BuildEntry* e = FindScene(nameOrAlias);
    if (!e) {
        log_.Write("Scene '" + nameOrAlias +
                   "' couldn't be loaded because it is not in the build list");
        op->failed = true;
        op->isDone = true;
        return op;
    }
    op->framesTotal = op->framesLeft = kAsyncLoadFrames;
    asyncLoads_.push_back(op);
    return op;
}

bool Engine::LoadSceneNow(const std::string& nameOrAlias) {
    const BuildEntry* e = FindScene(nameOrAlias);
    if (!e) {
        log_.Write("Scene '" + nameOrAlias +
                   "' couldn't be loaded because it is not in the build list");
        return false;
    }
    return SwitchToScene(e->file, e->name, e->index);
}

bool Engine::LoadSceneFile(const std::string& file, const std::string& sceneName) {
    return SwitchToScene(file, sceneName, -1);
}

bool Engine::PerformSceneLoad(const BuildEntry& entry) {
    PreparedScene p;
    if (!BuildSceneInert(entry.file, entry.name, entry.index, p)) return false;
    ActivateScene(std::move(p));
    return true;
}

bool Engine::SwitchToScene(const std::string& file, const std::string& name, int index) {
    PreparedScene p;
    if (!BuildSceneInert(file, name, index, p)) return false;
    if (inFrame_ || sceneBusy_) {
        // Asked from a handler: the scene is built and checked now, so the caller gets an honest
        // answer, but the switch waits for the frame's end; tearing down the running scene
        // under the caller would free objects that are still on the stack.
        DiscardPreparedScene();
        pendingLoad_.reset();
        preparedScene_ = std::move(p);
        return true;
    }
    ActivateScene(std::move(p));
    return true;
}

bool Engine::BuildSceneInert(const std::string& file, const std::string& name, int index,
                             PreparedScene& out) {
    // Built inert first: a bad file leaves the current scene untouched.
    try {
        ContentLoader loader(*this);
        out.roots = loader.BuildScene(file);
    } catch (const ContentError& e) {
        log_.Write(std::string("Scene '") + name + "' couldn't be loaded: " + e.what());
        return false;
    }
    out.name = name;
    out.index = index;
    out.handle = nextSceneHandle_++;
    return true;
}

void Engine::DiscardPreparedScene() {
    if (!preparedScene_) return;
    DiscardInert(preparedScene_->roots);
    preparedScene_.reset();
}

void Engine::ActivateScene(PreparedScene p) {
    sceneBusy_ = true;
    std::vector<GameObject*> old;
    for (auto& g : objects_)
        if (g->live_ && !g->parent_ && g->scene_ != 0 && !g->template_) old.push_back(g.get());
    for (GameObject* g : old) Destroy(g);
    ProcessDestroys();
    activeSceneHandle_ = p.handle;
    activeSceneName_ = p.name;
    activeSceneIndex_ = p.index;
    sceneLoads_.push_back(p.name);
    // Every scene switch comes through here, deferred and background loads included.
    if (prefs_) prefs_->MaintainAfterLoad();
    Commit(p.roots, p.handle);
    // By index: handlers may create objects.
    const size_t n = objects_.size();
    for (size_t k = 0; k < n && k < objects_.size(); ++k) {
        GameObject* g = objects_[k].get();
        if (!g->live_ || !g->activeInHierarchy_) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (!c->destroyed_ && c->enabledCalled_) c->OnSceneLoaded(p.name);
        }
    }
    sceneBusy_ = false;
}

GameObject* Engine::LoadTemplate(const std::string& file) {
    if (GameObject* cached = CachedTemplate(file)) return cached;
    try {
        ContentLoader loader(*this);
        return loader.LoadTemplate(file);
    } catch (const ContentError& e) {
        log_.Write(std::string("Template couldn't be loaded: ") + e.what());
        return nullptr;
    }
}

Prefab Engine::GetPrefab(const std::string& file) {
    Prefab p;
    p.file = file;
    p.root = LoadTemplate(file);
    return p;
}

}  // namespace vx
