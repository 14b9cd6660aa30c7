#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class Component;
class Engine;
class GameObject;
class Object;
class Transform;
struct Anchor;
struct Prefab;
struct Quaternion;
struct RemapTable;
struct TypeInfo;
struct Vector3;

// How the objects of one engine come and go: inert trees made part of the frame, activation
// and enabling with their handlers, parenting, copies of templates whose inner references
// follow the copy, and destruction deferred to the frame's end.
class ObjectLife {
  public:
    explicit ObjectLife(Engine& engine) : engine_(engine) {}
    ObjectLife(const ObjectLife&) = delete;
    ObjectLife& operator=(const ObjectLife&) = delete;

    // ---- building (the content loader works on inert objects that take no part in the frame)
    GameObject* NewInertObject(const std::string& name);
    void DiscardInert(const std::vector<GameObject*>& roots);
    // Deep copy that stays inert; references inside the copied tree follow the copies.
    GameObject* CloneInert(const GameObject* original);
    // Makes a built tree part of the frame: registers its components and activates it.
    void Commit(const std::vector<GameObject*>& roots, int sceneHandle);

    GameObject* CreateObject(const std::string& name, GameObject* parent);
    Component* AddComponent(GameObject* g, const TypeInfo& type);
    GameObject* Instantiate(const GameObject* original);
    GameObject* Instantiate(const GameObject* original, const Vector3& position,
                            const Quaternion& rotation, Transform* parent);
    GameObject* Instantiate(const Prefab& prefab);
    GameObject* Instantiate(const Prefab& prefab, const Vector3& position,
                            const Quaternion& rotation, Transform* parent);

    // ---- activation and hierarchy
    void SetActive(GameObject* g, bool value);
    void SetComponentEnabled(Component* c, bool value);
    void SetParent(GameObject* child, GameObject* parent);
    void DontDestroyOnLoad(GameObject* object);

    // ---- destruction
    void Destroy(Object* object, float delay);
    // The frame's end: delayed destroys that are due, then everything pending.
    void ProcessDestroys();
    // A scene switch: the roots of loaded scenes go now, objects kept across loads stay.
    void DestroySceneObjects();
    // Quitting: every live object gets its disable and destroy handlers, templates go quietly.
    void DestroyAll();

    // The scene-loaded notice to every enabled component of active objects.
    void NotifySceneLoaded(const std::string& sceneName);

  private:
    struct DelayedDestroy {
        double due;
        uint64_t order;
        std::shared_ptr<Anchor> anchor;
        bool operator>(const DelayedDestroy& o) const {
            return due != o.due ? due > o.due : order > o.order;
        }
    };

    void ActivateTree(GameObject* g);
    void ActivateTrees(const std::vector<GameObject*>& roots);
    void DeactivateTree(GameObject* g);
    void DestroyPending();
    // `everything`: the engine ends, and its lookups go all at once.
    void DestroyNow(std::vector<GameObject*>& objects, std::vector<Component*>& components,
                    bool everything = false);
    GameObject* CopyTree(const GameObject* original, RemapTable& table);
    // Makes child the last child of parent; the child's transform follows its new parent.
    void Link(GameObject* child, GameObject* parent);

    Engine& engine_;
    uint64_t nextOrder_ = 1;
    std::vector<std::shared_ptr<Anchor>> pendingDestroy_;
    std::vector<DelayedDestroy> delayedDestroy_;  // min-heap
};

}  // namespace vx
