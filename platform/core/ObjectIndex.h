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
// lists every live object and component, active or not: activity changes far more often than
// anything comes or goes, so lookups check it as they read. A component is listed under its
// reflected type and each of that type's bases.
class ObjectIndex {
  public:
    ObjectIndex() { Touch(); }
    ObjectIndex(const ObjectIndex&) = delete;
    ObjectIndex& operator=(const ObjectIndex&) = delete;

    void Add(Component* c);
    void Add(GameObject* g);
    void Retag(GameObject* g, const std::string& from);
    // Called while the dying objects and components are still intact.
    void Remove(const std::vector<GameObject*>& objects, const std::vector<Component*>& components);
    void Clear();

    // Components of `type` and of the types derived from it, in creation order.
    const std::vector<ComponentEntry>& OfType(const TypeInfo& type) const;
    // Objects tagged `tag`, in creation order.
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

    mutable std::vector<List<ComponentEntry>> byType_;  // by TypeInfo::ordinal
    mutable std::unordered_map<std::string, List<TagEntry>> byTag_;
    uint64_t generation_ = 0;
};

}  // namespace vx
