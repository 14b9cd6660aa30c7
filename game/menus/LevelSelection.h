#pragma once
#include "platform/core/Core.h"

namespace vx {

// Level selection screen; for now the level number it hands to the level scene.
class LevelSelection : public Component {
  public:
    static inline int selectedLevel = 0;
};

}  // namespace vx
