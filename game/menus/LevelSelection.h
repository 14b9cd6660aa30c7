#pragma once
#include "platform/core/Core.h"

namespace vx {

class Text;

// Level selection screen; for now the level number it hands to the level scene and the coin
// label that the tutorial's claim pop-up refreshes.
class LevelSelection : public Component {
  public:
    static inline int selectedLevel = 0;
    static inline Ref<LevelSelection> _instance;
    Ref<Text> totalCoinsTxt;
};

}  // namespace vx
