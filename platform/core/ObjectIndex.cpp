#include "platform/core/ObjectIndex.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace vx {

namespace {

std::atomic<uint64_t> g_generations{0};

ComponentEntry EntryOf(Component* c) {
    return {c->gameObject()->instanceId(), c->instanceId(), c};
}

}  // namespace

template <class Entry>
void ObjectIndex::List<Entry>::Push(const Entry& e) {
    if (!entries.empty() && e < entries.back()) sorted = false;
    entries.push_back(e);
}

template <class Entry>
const std::vector<Entry>& ObjectIndex::List<Entry>::Sorted() {
    if (!sorted) {
        if (!std::is_sorted(entries.begin(), entries.end()))
            std::sort(entries.begin(), entries.end());
        sorted = true;
    }
    return entries;
}

template <class Entry>
void ObjectIndex::List<Entry>::DropLeaving() {
    if (leaving.empty()) return;
    Sorted();
    // Whole trees leave in creation order, as a rule.
    if (!std::is_sorted(leaving.begin(), leaving.end())) std::sort(leaving.begin(), leaving.end());
    // Both sorted: one pass from the first that leaves; what came before stays where it is.
    auto out = std::lower_bound(entries.begin(), entries.end(), leaving.front());
    auto gone = leaving.begin();
    for (auto in = out; in != entries.end(); ++in) {
        while (gone != leaving.end() && *gone < *in) ++gone;
        if (gone != leaving.end() && !(*in < *gone)) continue;
        *out++ = *in;
    }
    entries.erase(out, entries.end());
    leaving.clear();
}

void ObjectIndex::Touch() {
    generation_ = ++g_generations;
}

ObjectIndex::List<ComponentEntry>& ObjectIndex::TypeList(const TypeInfo& type) const {
    if (type.ordinal >= byType_.size()) byType_.resize(type.ordinal + 1);
    return byType_[type.ordinal];
}

void ObjectIndex::Push(Component* c) {
    const ComponentEntry e = EntryOf(c);
    for (const TypeInfo* t = &c->type(); t; t = t->base) TypeList(*t).Push(e);
}

void ObjectIndex::Add(Component* c) {
    Push(c);
    Touch();
}

void ObjectIndex::Activated(const std::vector<GameObject*>& objects) {
    for (GameObject* g : objects) {
        byTag_[g->tag].Push({g->instanceId(), g});
        for (const auto& c : g->components())
            if (!c->destroyed_) Push(c.get());
    }
    Touch();
}

void ObjectIndex::Deactivated(const std::vector<GameObject*>& objects) {
    std::vector<Component*> components;
    for (GameObject* g : objects)
        for (const auto& c : g->components()) components.push_back(c.get());
    Drop(objects, components);
}

void ObjectIndex::Retag(GameObject* g, const std::string& from) {
    auto it = byTag_.find(from);
    if (it != byTag_.end()) {
        it->second.leaving.push_back({g->instanceId(), g});
        it->second.DropLeaving();
    }
    byTag_[g->tag].Push({g->instanceId(), g});
    Touch();
}

void ObjectIndex::Remove(const std::vector<GameObject*>& objects,
                         const std::vector<Component*>& components) {
    Drop(objects, components);
}

void ObjectIndex::Drop(const std::vector<GameObject*>& objects,
                       const std::vector<Component*>& components) {
    // Some of them may not be listed (inactive ones); dropping what is not there does nothing.
    std::vector<List<TagEntry>*> tags;
    for (GameObject* g : objects) {
        auto it = byTag_.find(g->tag);
        if (it == byTag_.end()) continue;
        if (it->second.leaving.empty()) tags.push_back(&it->second);
        it->second.leaving.push_back({g->instanceId(), g});
    }
    for (List<TagEntry>* l : tags) l->DropLeaving();
    // A list that loses much of itself (an area or a scene going) is swept by the flags of what
    // leaves, destroyed or no longer active, which nothing else listed has; one that loses a few
    // drops them by key from where the first of them sits. By ordinal: finding a list may grow
    // the table.
    std::vector<size_t> types;
    for (Component* c : components)
        for (const TypeInfo* t = &c->type(); t; t = t->base)
            if (TypeList(*t).leavingCount++ == 0) types.push_back(t->ordinal);
    for (Component* c : components) {
        const ComponentEntry e = EntryOf(c);
        for (const TypeInfo* t = &c->type(); t; t = t->base) {
            List<ComponentEntry>& l = byType_[t->ordinal];
            if (!l.Swept()) l.leaving.push_back(e);
        }
    }
    for (size_t t : types) {
        List<ComponentEntry>& l = byType_[t];
        if (l.Swept())
            std::erase_if(l.entries, [](const ComponentEntry& e) {
                return e.component->destroyed_ || !e.component->gameObject()->activeInHierarchy();
            });
        else
            l.DropLeaving();
        l.leavingCount = 0;
    }
    Touch();
}

void ObjectIndex::Clear() {
    byType_.clear();
    byTag_.clear();
    Touch();
}

const std::vector<ComponentEntry>& ObjectIndex::OfType(const TypeInfo& type) const {
    return TypeList(type).Sorted();
}

const std::vector<TagEntry>& ObjectIndex::WithTag(const std::string& tag) const {
    static const std::vector<TagEntry> none;
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? none : it->second.Sorted();
}

}  // namespace vx
