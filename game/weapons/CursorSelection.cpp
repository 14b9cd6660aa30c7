/*
 * Switches the choice objects so that the chosen one alone is shown, then saves its index;
 * starting up takes the same path with index 0.
 */
#include "game/weapons/CursorSelection.h"

#include "game/menus/SavedKeys.h"

namespace vx {

void CursorSelection::Start() {
    CheckCursor(0);
}

void CursorSelection::CheckCursor(int indx) {
    if (indx < 0 || indx >= static_cast<int>(allCursors.size())) {
        engine().log().Write(gameObject()->Path() + ": no cursor choice " + std::to_string(indx));
        return;
    }
    // Hiding them all first means the previous choice need not be remembered.
    for (auto& c : allCursors)
        if (c) c->SetActive(false);
    if (auto& chosen = allCursors[static_cast<size_t>(indx)]) chosen->SetActive(true);
    SavedKeys::Set(SavedKeys::cursorIndx, indx);
}

VX_REFLECT(CursorSelection) {
    t.Field("allCursors", &CursorSelection::allCursors);
    t.Method("CheckCursor", &CursorSelection::CheckCursor);
}

}  // namespace vx
