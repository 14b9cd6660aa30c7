/*
 * Uses a saved flag to run a two-step screen mode switch, with the second step delayed through
 * Invoke.
 */
#include "game/ads/FullScreenController.h"

#include "game/menus/SavedKeys.h"
#include "platform/services/Application.h"
#include "platform/services/Services.h"

namespace vx {

void FullScreenController::Awake() {
    if (SavedKeys::Get(SavedKeys::EnableFullScreen, 0) != 0) return;
    Services::Of(engine()).application().SetFullScreen(false);
    Invoke("ShowFullScreen", 1);
}

void FullScreenController::ShowFullScreen() {
    Services::Of(engine()).application().SetFullScreen(true);
    // Saved only after the switch, so a run that ends within the first second repeats the sequence
    // at the next launch.
    SavedKeys::Set(SavedKeys::EnableFullScreen, 1);
}

VX_REFLECT(FullScreenController) {
    t.Method("ShowFullScreen", &FullScreenController::ShowFullScreen);
}

}  // namespace vx
