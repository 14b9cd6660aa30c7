#pragma once
#include <string>

#include "platform/core/Core.h"

namespace vx {

// What a sprite button does when touched: the operation ButtonEventCaller calls by name, and
// the object that receives it (empty: the caller's own object).
class ClaimButton : public Component {
  public:
    std::string MethodToCall;
    Ref<GameObject> messageToOther;
};

}  // namespace vx
