#pragma once
#include "platform/core/Core.h"

namespace vx {

// The level number a mission button of the level selection stands for.
class LevelNum : public Component {
  public:
    int levelNum = 0;
    static inline Ref<LevelNum> instance;

    void Awake() override;

    // The LevelNum of the widget the player pressed last (the UI's current selection), or
    // nullptr when that widget carries none or nothing is selected.
    static LevelNum* OfPressedButton();
    // Makes the pressed button's level the one to play (LevelSelection.selectedLevel); false,
    // with the selection unchanged, when the pressed button carries no LevelNum.
    static bool SelectPressedLevel();
};

}  // namespace vx
