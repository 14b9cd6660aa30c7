#pragma once
#include "platform/core/Core.h"

namespace vx {

// A marker the menu scenes carry; it does nothing.
class MenuItems : public Component {};

}  // namespace vx
