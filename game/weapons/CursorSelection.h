#pragma once
#include <vector>

#include "platform/core/Core.h"

namespace vx {

// The menu screen that picks the in-game cursor colour; one object per choice shows which.
class CursorSelection : public Component {
  public:
    std::vector<Ref<GameObject>> allCursors;

    // Opening the screen selects the first choice, so the stored choice starts over at 0.
    void Start() override;
    // Shows choice `indx` alone and stores it under "cursorIndx"; an index without a choice
    // object is logged and changes nothing.
    void CheckCursor(int indx);
};

}  // namespace vx
