#pragma once
#include <string>

#include "platform/core/Core.h"

namespace vx {

// Loading screen; for now the scene it is asked to open.
class Loading : public Component {
  public:
    static inline std::string nextlevel;
};

}  // namespace vx
