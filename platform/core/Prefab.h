#pragma once
#include <string>

#include "platform/core/Object.h"

namespace vx {

class GameObject;

// A template reference: scene fields name a template file, which loads once per run.
struct Prefab {
    std::string file;
    Ref<GameObject> root;
    explicit operator bool() const { return root.alive(); }
    GameObject* get() const { return root.get(); }
};

}  // namespace vx
