/*
 * Builds, copies, activates, moves and destroys game objects and their components, keeping the
 * engine's object list, lookup index and scheduler in step. New trees start inert, with no handler
 * run; Commit makes them live and activates what should be active. Activation changes flags and
 * the index for a whole batch before it calls handlers, since these may look up other objects or
 * call back in here. Destroy only queues an anchor; ProcessDestroys later runs the final handlers,
 * empties the anchors and then frees the memory.
 */
#include "platform/core/ObjectLife.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Scheduler.h"
#include "platform/core/TimedHeap.h"

namespace vx {

namespace {

// Appends parents before their children and does not clear `out`, so several trees can be gathered
// in one list. A tree reached twice is listed twice.
void CollectTree(GameObject* g, std::vector<GameObject*>& out) {
    out.push_back(g);
    for (GameObject* c : g->children()) CollectTree(c, out);
}

}  // namespace

// ---------------------------------------------------------------- building

GameObject* ObjectLife::NewInertObject(const std::string& name) {
    auto g = std::unique_ptr<GameObject>(new GameObject());
    g->engine_ = &engine_;
    g->id_ = engine_.NewId();
    g->name = name;
    // Built by hand because AddComponent copies the object's transform_, which is not set until
    // this component exists.
    auto t = TypeOf<Transform>().create();
    t->engine_ = &engine_;
    t->gameObject_ = g.get();
    t->type_ = &TypeOf<Transform>();
    t->id_ = engine_.NewId();
    g->transform_ = static_cast<Transform*>(t.get());
    t->transform_ = g->transform_;
    g->components_.push_back(std::move(t));
    GameObject* raw = g.get();
    // DestroyPending searches this list by id, so objects must be appended in the order their ids
    // were given out.
    engine_.objects_.push_back(std::move(g));
    return raw;
}

// Frees trees that were never committed: no handler runs and the index is not told.
void ObjectLife::DiscardInert(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> all;
    for (GameObject* r : roots) CollectTree(r, all);
    std::unordered_map<const GameObject*, bool> doomed;
    for (GameObject* g : all) {
        doomed[g] = true;
        for (auto& c : g->components_) {
            c->destroyed_ = true;
            // Emptied before the memory goes, so that any Ref to the component or its object reads
            // as missing.
            c->Kill();
        }
        g->Kill();
    }
    // A root whose parent survives must leave that parent's child list, which would otherwise keep
    // a dangling pointer.
    for (GameObject* r : roots)
        if (r->parent_ && !doomed.count(r->parent_)) {
            auto& sib = r->parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), r), sib.end());
        }
    auto& objects = engine_.objects_;
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [&](const std::unique_ptr<GameObject>& g) {
                                     return doomed.count(g.get()) > 0;
                                 }),
                  objects.end());
}

void ObjectLife::Commit(const std::vector<GameObject*>& roots, int sceneHandle) {
    std::vector<GameObject*> all;
    for (GameObject* r : roots) CollectTree(r, all);
    for (GameObject* g : all) {
        // Set on the whole batch before any handler runs, because AddComponent, SetActive and
        // SetParent do less for an object that is not live.
        g->live_ = true;
        g->template_ = false;
        g->scene_ = sceneHandle;
        for (auto& c : g->components_) engine_.RegisterComponent(c.get());
    }
    // A root under an inactive parent is left out here; it is activated when a later walk reaches
    // it through that parent.
    std::vector<GameObject*> active;
    for (GameObject* r : roots)
        if (r->activeSelf_ && (!r->parent_ || r->parent_->activeInHierarchy_)) active.push_back(r);
    ActivateTrees(active);
}

GameObject* ObjectLife::CreateObject(const std::string& name, GameObject* parent) {
    GameObject* g = NewInertObject(name);
    // Linked before Commit, which looks at the parent to decide whether the new object becomes
    // active.
    if (parent) Link(g, parent);
    Commit({g}, parent ? parent->scene_ : engine_.scenes_->activeSceneHandle());
    return g;
}

Component* ObjectLife::AddComponent(GameObject* g, const TypeInfo& type) {
    // A type without a create function cannot be instantiated, so callers must expect null.
    if (!type.create) return nullptr;
    auto c = type.create();
    c->engine_ = &engine_;
    c->gameObject_ = g;
    c->transform_ = g->transform_;
    c->type_ = &type;
    c->id_ = engine_.NewId();
    Component* raw = c.get();
    g->components_.push_back(std::move(c));
    if (g->live_) {
        engine_.RegisterComponent(raw);
        if (g->activeInHierarchy_) {
            // Listed before Awake, so that a lookup made there already finds the new component. On
            // an inert object none of this happens; Commit does it later.
            engine_.index_->Add(raw);
            raw->awoken_ = true;
            raw->Awake();
            // Awake may have disabled or destroyed the component or deactivated its object, so the
            // state is read again.
            if (raw->enabled_ && g->activeInHierarchy_ && !raw->destroyed_) {
                raw->enabledCalled_ = true;
                raw->OnEnable();
            }
            engine_.QueueStart(raw);
        }
    }
    return raw;
}

// Copies the tree and fills the table with original and copy pairs. References between the copies
// are not settled here; CloneInert does that once the table is complete.
GameObject* ObjectLife::CopyTree(const GameObject* original, RemapTable& table) {
    GameObject* g = NewInertObject(original->name);
    g->tag = original->tag;
    g->layer = original->layer;
    g->activeSelf_ = original->activeSelf_;
    table.Add(original, g);
    for (const auto& oc : original->components_) {
        // NewInertObject has already made the transform, so that one is filled in place. The
        // others come from AddComponent, which runs no handler because the copy is not live.
        Component* c =
            oc.get() == original->transform_ ? g->transform_ : AddComponent(g, *oc->type_);
        if (!c) continue;
        table.Add(oc.get(), c);
        c->enabled_ = oc->enabled_;
        // Walking up the bases also brings over the fields that the base types list.
        for (const TypeInfo* t = oc->type_; t; t = t->base)
            for (const auto& f : t->fields) f.copy(*c, *oc);
    }
    for (const GameObject* child : original->children_) Link(CopyTree(child, table), g);
    return g;
}

GameObject* ObjectLife::CloneInert(const GameObject* original) {
    RemapTable table;
    size_t objects = 0, entries = 0;
    auto count = [&](auto& self, const GameObject* g) -> void {
        ++objects;
        // One entry for the object and one for each component: an object with a transform and two
        // more components takes 1 + 3 = 4.
        entries += 1 + g->components_.size();
        for (const GameObject* c : g->children_) self(self, c);
    };
    count(count, original);
    table.entries.reserve(entries);
    GameObject* root = CopyTree(original, table);
    table.Seal();
    std::vector<GameObject*> copies;
    copies.reserve(objects);
    CollectTree(root, copies);
    // A second pass is needed because a field of the first object may refer to one that is copied
    // last.
    for (GameObject* g : copies)
        for (auto& c : g->components_)
            for (const TypeInfo* t = c->type_; t; t = t->base)
                for (const auto& f : t->fields) f.remap(*c, table);
    return root;
}

GameObject* ObjectLife::Instantiate(const GameObject* original) {
    if (!original) {
        engine_.log().Write("Instantiate: the object to copy is missing");
        return nullptr;
    }
    GameObject* root = CloneInert(original);
    // Renamed before Commit, so that Awake sees the final name. The copy is a root even when the
    // original had a parent, since CopyTree links only the children.
    root->name += "(Clone)";
    Commit({root}, engine_.scenes_->activeSceneHandle());
    return root;
}

GameObject* ObjectLife::Instantiate(const GameObject* original, const Vector3& position,
                                    const Quaternion& rotation, Transform* parent) {
    // The short form writes the log line and returns null.
    if (!original) return Instantiate(original);
    GameObject* root = CloneInert(original);
    root->name += "(Clone)";
    if (parent) Link(root, parent->gameObject());
    // Placed after linking but before Commit, so that Awake finds the copy under its parent and in
    // position.
    root->transform_->SetPosition(position);
    root->transform_->SetRotation(rotation);
    Commit({root}, parent ? parent->gameObject()->scene_ : engine_.scenes_->activeSceneHandle());
    return root;
}

GameObject* ObjectLife::Instantiate(const Prefab& prefab) {
    if (!prefab.root) {
        engine_.log().Write("Instantiate: template " +
                            (prefab.file.empty() ? "(none)" : prefab.file) + " is missing");
        return nullptr;
    }
    return Instantiate(prefab.root.get());
}

GameObject* ObjectLife::Instantiate(const Prefab& prefab, const Vector3& position,
                                    const Quaternion& rotation, Transform* parent) {
    // Forwarded so that the missing template is logged with its file name.
    if (!prefab.root) return Instantiate(prefab);
    return Instantiate(prefab.root.get(), position, rotation, parent);
}

// ---------------------------------------------------------------- activation and hierarchy

void ObjectLife::ActivateTree(GameObject* root) {
    ActivateTrees({root});
}

void ObjectLife::ActivateTrees(const std::vector<GameObject*>& roots) {
    // Every object of the batch is active before the first Awake, so Awake can find any of
    // them by name or tag, as a freshly loaded scene allows.
    std::vector<GameObject*> nodes;
    auto walk = [&](auto& self, GameObject* g) -> void {
        // An object switched off hides its whole subtree: with A on, B under it off and C under B
        // on, only A is collected. The second test keeps a root listed twice, or one below another
        // root, from being collected again.
        if (!g->activeSelf_ || g->activeInHierarchy_) return;
        g->activeInHierarchy_ = true;
        nodes.push_back(g);
        for (GameObject* c : g->children_) self(self, c);
    };
    for (GameObject* r : roots) walk(walk, r);
    if (!nodes.empty()) engine_.index_->Activated(nodes);
    for (GameObject* g : nodes) {
        // By index, because a handler may add components to this object and move the vector's
        // storage. Such a component is already awake when the loop reaches it, and the flags keep
        // its handlers from running again.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            // A handler that ran earlier in the batch may have deactivated this object.
            if (c->destroyed_ || !g->activeInHierarchy_) continue;
            if (!c->awoken_) {
                // Set before the call and not cleared on deactivation, so a later activation does
                // not run Awake again.
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->enabledCalled_ && g->activeInHierarchy_ && !c->destroyed_) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
            if (c->enabled_) engine_.QueueStart(c);
            Engine::RefreshRuns(c);
        }
    }
}

void ObjectLife::DeactivateTree(GameObject* root) {
    std::vector<GameObject*> nodes;
    auto walk = [&](auto& self, GameObject* g) -> void {
        // Nothing below an inactive object is active, so the walk can stop here.
        if (!g->activeInHierarchy_) return;
        g->activeInHierarchy_ = false;
        nodes.push_back(g);
        for (GameObject* c : g->children_) self(self, c);
    };
    walk(walk, root);
    // The flags are already down and the index updated before OnDisable runs, so lookups made
    // there no longer find these objects.
    if (!nodes.empty()) engine_.index_->Deactivated(nodes);
    for (GameObject* g : nodes) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            Engine::RefreshRuns(c);
            // Sequences end for good on deactivation; scheduled calls stay.
            engine_.scheduler_->StopSequences(c, nullptr);
            // Tests whether OnEnable was called, not whether the component is enabled, so that the
            // two handlers stay paired.
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
}

void ObjectLife::SetActive(GameObject* g, bool value) {
    if (g->activeSelf_ == value) return;
    g->activeSelf_ = value;
    // An inert object only remembers the flag, which Commit reads later.
    if (!g->live_) return;
    const bool parentActive = !g->parent_ || g->parent_->activeInHierarchy_;
    // Under an inactive parent nothing changes yet; activating the parent walks down and reads the
    // new flag.
    if (!parentActive) return;
    if (value)
        ActivateTree(g);
    else
        DeactivateTree(g);
}

void ObjectLife::SetComponentEnabled(Component* c, bool value) {
    if (c->enabled_ == value) return;
    c->enabled_ = value;
    // The index does not list components by their enabled state, but caches keyed by its
    // generation must still expire.
    engine_.index_->Touch();
    Engine::RefreshRuns(c);
    GameObject* g = c->gameObject_;
    if (!g->live_ || !g->activeInHierarchy_) return;
    if (value && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
        engine_.QueueStart(c);
    } else if (!value && c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
}

void ObjectLife::SetParent(GameObject* child, GameObject* parent) {
    if (child->parent_ == parent) return;
    // Climbs from the new parent to its root. Meeting the child on the way, or at the first step
    // when it is its own parent, means the move would close a loop.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == child) {
            engine_.log().Write("SetParent: " + child->name +
                                " cannot become a child of its own descendant");
            return;
        }
    const bool wasActive = child->activeInHierarchy_;
    if (child->parent_) {
        auto& sib = child->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), child), sib.end());
    }
    child->parent_ = nullptr;
    if (parent) {
        Link(child, parent);
        // The moved tree takes its new parent's scene; an object that becomes a root keeps the
        // scene it had.
        std::vector<GameObject*> all;
        CollectTree(child, all);
        for (GameObject* g : all) g->scene_ = parent->scene_;
    } else {
        child->transform_->ParentChanged();
    }
    if (!child->live_) return;
    for (auto& s : engine_.systems_) s->OnObjectReparented(child);
    // Compared with the state before the move, so going from one active parent to another runs no
    // activation handlers.
    const bool nowActive = child->activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (wasActive && !nowActive) DeactivateTree(child);
    if (!wasActive && nowActive) ActivateTree(child);
}

// Does not take the child out of an earlier parent's list; the caller must have done that.
void ObjectLife::Link(GameObject* child, GameObject* parent) {
    child->parent_ = parent;
    parent->children_.push_back(child);
    child->transform_->ParentChanged();
}

void ObjectLife::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The whole tree is marked, since an object would be destroyed along with its root. Scene 0 is
    // the one DestroySceneObjects passes over.
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    std::vector<GameObject*> all;
    CollectTree(root, all);
    for (GameObject* g : all) g->scene_ = 0;
}

void ObjectLife::NotifySceneLoaded(const std::string& sceneName) {
    auto& objects = engine_.objects_;
    // By index: handlers may create objects.
    const size_t n = objects.size();
    // Objects made by the handlers lie past n and are not told. The second test covers a list that
    // has become shorter.
    for (size_t k = 0; k < n && k < objects.size(); ++k) {
        GameObject* g = objects[k].get();
        if (!g->live_ || !g->activeInHierarchy_) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (!c->destroyed_ && c->enabledCalled_) c->OnSceneLoaded(sceneName);
        }
    }
}

// ---------------------------------------------------------------- destruction

void ObjectLife::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        // The heap holds an anchor, not a pointer, so an object destroyed before its time is
        // simply found empty when the entry comes due.
        HeapPush(delayedDestroy_,
                 DelayedDestroy{engine_.time_ + delay, nextOrder_++, object->anchor()});
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        if (g->destroyPending_) return;
        g->destroyPending_ = true;
        // A pending object stays listed, but lookups pass over it, so their cached answers must
        // expire.
        engine_.index_->Touch();
    }
    pendingDestroy_.push_back(object->anchor());
}

// Runs the final handlers and empties the anchors, but frees nothing; the callers do that
// afterwards. `components` may come in with single components and goes out with those of `objects`
// added.
void ObjectLife::DestroyNow(std::vector<GameObject*>& objects, std::vector<Component*>& components,
                            bool everything) {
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
        // With three components and an OnDestroy that adds a fourth, the first round handles
        // three, the second one, and the third finds nothing new and stops.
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
            engine_.scheduler_->StopSequences(c, nullptr);
            engine_.scheduler_->CancelInvoke(c, nullptr);
        }
    }
    // Must come while ids, tags and owners can still be read, because Remove finds the entries by
    // them.
    if (everything)
        engine_.index_->Clear();
    else
        engine_.index_->Remove(objects, components);
    for (GameObject* g : objects) {
        g->activeInHierarchy_ = false;
        for (auto& s : engine_.systems_) s->OnObjectDestroyed(g);
    }
    // Anchors are emptied only after handlers and systems have been told, so references still
    // resolve during those calls.
    for (Component* c : components) c->Kill();
    for (GameObject* g : objects) g->Kill();
    engine_.DropDestroyedFromFrame(components);
}

void ObjectLife::ProcessDestroys() {
    while (!delayedDestroy_.empty() &&
           delayedDestroy_.front().due <= engine_.time_ + kTimeEpsilon) {
        DelayedDestroy d = HeapPop(delayedDestroy_);
        // An empty anchor means the object is already gone. Otherwise it joins the pending list
        // and is destroyed by the loop below, in this same call.
        if (d.anchor->target) Destroy(d.anchor->target, 0);
    }
    // Objects that OnDestroy handlers destroy go in the same frame; the bound stops a handler
    // chain that keeps making and destroying objects from hanging the frame.
    for (int round = 0; round < 64 && !pendingDestroy_.empty(); ++round) DestroyPending();
}

void ObjectLife::DestroyPending() {
    std::vector<std::shared_ptr<Anchor>> pending;
    // Handlers may call Destroy while this batch is worked on; their requests land in the emptied
    // list and wait for the next round.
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
                engine_.log().Write("Destroying the transform of " + c->gameObject_->name +
                                    " is not allowed");
                continue;
            }
            // Destroy does not filter out repeated requests for a component, so duplicates are
            // dropped here.
            if (std::find(loose.begin(), loose.end(), c) == loose.end()) loose.push_back(c);
        }
    }
    // Creation order, which is the engine's list's order too: the handlers run in it, and both
    // the lookups here and the list's clean-up go by it instead of by a table of the doomed.
    const auto created = [](const GameObject* a, const GameObject* b) { return a->id_ < b->id_; };
    std::sort(objs.begin(), objs.end(), created);
    // When a parent with id 10 and its child with id 12 are both queued, the list holds 10, 12, 12
    // and is cut to 10, 12.
    objs.erase(std::unique(objs.begin(), objs.end()), objs.end());
    const auto doomed = [&](const GameObject* g) {
        return std::binary_search(objs.begin(), objs.end(), g, created);
    };
    // Components of a doomed object are left to DestroyNow, which collects them itself; kept here,
    // they would be handled twice.
    loose.erase(
        std::remove_if(loose.begin(), loose.end(),
                       [&](Component* c) { return doomed(c->gameObject_) || c->destroyed_; }),
        loose.end());
    // A copy, because DestroyNow appends to its list, while the loop below needs just the
    // components whose objects live on.
    std::vector<Component*> comps = loose;
    DestroyNow(objs, comps);
    for (Component* c : loose) {
        auto& list = c->gameObject_->components_;
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
            list.end());
    }
    // Only the top of each doomed tree has to leave a surviving parent; the links below it go with
    // the tree.
    for (GameObject* g : objs)
        if (g->parent_ && !doomed(g->parent_)) {
            auto& sib = g->parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), g), sib.end());
        }
    if (objs.empty()) return;
    // One pass from the first of them; the doomed are met in the order they are listed.
    auto& objects = engine_.objects_;
    // With ids 1, 2, 5, 8 and the objects 2 and 8 doomed, the pass starts at 2, moves 5 into its
    // place and erases the last two slots.
    auto out = std::lower_bound(
        objects.begin(), objects.end(), objs.front(),
        [](const std::unique_ptr<GameObject>& p, const GameObject* g) { return p->id_ < g->id_; });
    auto next = objs.begin();
    for (auto in = out; in != objects.end(); ++in) {
        if (next != objs.end() && in->get() == *next) {
            ++next;
            continue;
        }
        // Moving into a slot frees the doomed object it still held. The remaining doomed are only
        // compared by address, so their order of release does not matter.
        if (out != in) *out = std::move(*in);
        ++out;
    }
    objects.erase(out, objects.end());
}

void ObjectLife::DestroySceneObjects() {
    // Roots are enough, since Destroy takes the tree below each. Templates and objects of scene 0
    // stay.
    std::vector<GameObject*> old;
    for (auto& g : engine_.objects_)
        if (g->live_ && !g->parent_ && g->scene_ != 0 && !g->template_) old.push_back(g.get());
    for (GameObject* g : old) Destroy(g, 0);
    ProcessDestroys();
}

// Takes in templates, inert objects and those of scene 0 too. Handlers run only for components
// that were awake or enabled, and the memory is freed after the last of them.
void ObjectLife::DestroyAll() {
    std::vector<GameObject*> objs;
    std::vector<Component*> comps;
    for (auto& g : engine_.objects_)
        if (!g->parent_) CollectTree(g.get(), objs);
    DestroyNow(objs, comps, true);
    engine_.objects_.clear();
}

}  // namespace vx
