/*
 * Turns the UI's current selection into a level choice by reading the LevelNum on the selected
 * widget.
 */
#include "game/ui/LevelNum.h"

#include "game/menus/LevelSelection.h"
#include "platform/ui/UISystem.h"

namespace vx {

void LevelNum::Awake() {
    instance = this;
}

LevelNum* LevelNum::OfPressedButton() {
    Engine* e = Engine::CurrentOrNull();
    auto* ui = e ? e->system<UISystem>() : nullptr;
    // A missing engine, UI system or selection each falls through to nullptr, so callers need only
    // one check.
    GameObject* pressed = ui ? ui->selected() : nullptr;
    return pressed ? pressed->GetComponent<LevelNum>() : nullptr;
}

bool LevelNum::SelectPressedLevel() {
    const LevelNum* n = OfPressedButton();
    if (!n) return false;
    LevelSelection::selectedLevel = n->levelNum;
    return true;
}

VX_REFLECT(LevelNum) {
    t.Field("levelNum", &LevelNum::levelNum);
    t.Static("instance", &LevelNum::instance);
}

}  // namespace vx
