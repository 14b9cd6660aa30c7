#pragma once
#include <string>
#include <variant>

#include "platform/core/Object.h"

namespace vx {

class GameObject;

// The optional argument of a call by name (button bindings, SendMessage, scenario calls).
using Arg = std::variant<std::monostate, int, float, std::string, Ref<GameObject>, bool>;

std::string ArgToString(const Arg& a);

}  // namespace vx
