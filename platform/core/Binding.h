#pragma once
#include <string>

#include "platform/core/Arg.h"
#include "platform/core/Object.h"

namespace vx {

class GameObject;

// A UI binding from a scene file: call `method` of the `component` on `target`, with `arg`.
struct Binding {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    Arg arg;
    // Logs and returns false when the target, component or operation is missing.
    bool Invoke() const;
};

}  // namespace vx
