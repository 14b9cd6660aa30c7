#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace vx {

class Component;
class GameObject;
struct TypeInfo;

// A component in a lookup list: its object's and its own creation number, which order the list
// as the objects and their components were made.
struct ComponentEntry {
    uint64_t object = 0;
    uint64_t id = 0;
    Component* component = nullptr;
    bool operator<(const ComponentEntry& o) const {
        return object != o.object ? object < o.object : id < o.id;
    }
};

struct TagEntry {
    uint64_t id = 0;
    GameObject* object = nullptr;
    bool operator<(const TagEntry& o) const { return id < o.id; }
};

// The engine's lookups by component type and by tag, so that none of them walks the scene. It
// lists the objects that are active in the hierarchy, and their components, under their tags
// and under each component's reflected type and that type's bases; objects being destroyed stay
// listed until they go, and lookups pass over them.
class ObjectIndex {
  public:
    ObjectIndex() { Touch(); }
    ObjectIndex(const ObjectIndex&) = delete;
    ObjectIndex& operator=(const ObjectIndex&) = delete;

    // Objects that have just become active in the hierarchy, before their handlers run.
    void Activated(const std::vector<GameObject*>& objects);
    // Objects that have just stopped being active, before their handlers run.
    void Deactivated(const std::vector<GameObject*>& objects);
    // A component added to an active object.
    void Add(Component* c);
    // An active object's new tag.
    void Retag(GameObject* g, const std::string& from);
    // Called while the dying objects and components are still intact.
    void Remove(const std::vector<GameObject*>& objects, const std::vector<Component*>& components);
    void Clear();

    // Components of `type` and of the types derived from it on active objects, in creation order.
    const std::vector<ComponentEntry>& OfType(const TypeInfo& type) const;
    // Active objects tagged `tag`, in creation order.
    const std::vector<TagEntry>& WithTag(const std::string& tag) const;

    // Changes whenever a lookup by type or tag may answer differently: objects and components
    // coming and going, activation, enabling, tags. Unique across engines, so a cache keyed by it
    // never mistakes one run for another.
    uint64_t generation() const { return generation_; }
    void Touch();

  private:
    // Appended in any order, sorted when read.
    template <class Entry>
    struct List {
        std::vector<Entry> entries;
        std::vector<Entry> leaving;
        size_t leavingCount = 0;
        bool sorted = true;
        bool Swept() const { return leavingCount * 8 >= entries.size(); }
        void Push(const Entry& e);
        const std::vector<Entry>& Sorted();
        void DropLeaving();
    };

    List<ComponentEntry>& TypeList(const TypeInfo& type) const;
    void Push(Component* c);
    void Drop(const std::vector<GameObject*>& objects, const std::vector<Component*>& components);

    mutable std::vector<List<ComponentEntry>> byType_;  // by TypeInfo::ordinal
    mutable std::unordered_map<std::string, List<TagEntry>> byTag_;
    uint64_t generation_ = 0;
};

}  // namespace vx
