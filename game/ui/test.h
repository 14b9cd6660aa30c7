#pragma once
#include "platform/core/Core.h"

namespace vx {

// A left-over share button of the menus; its share does nothing.
class test : public Component {
  public:
    void Share() {}
};

}  // namespace vx
