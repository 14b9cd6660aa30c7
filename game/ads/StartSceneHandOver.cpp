/*
 * Leaves the start scene for the menu, at once or after kWaitForMenu, depending on a saved key.
 */
#include "game/ads/StartSceneHandOver.h"

#include "game/menus/SavedKeys.h"

namespace vx {

void StartSceneHandOver::Start() {
    // Tests only that the key exists, whatever its value.
    if (SavedKeys::Has(SavedKeys::IsGotWelcomeGift.name))
        OpenMenu();
    else
        Invoke("OpenMenu", kWaitForMenu);
}

void StartSceneHandOver::OpenMenu() {
    engine().LoadScene(kMenuBuildIndex);
}

VX_REFLECT(StartSceneHandOver) {
    t.Method("OpenMenu", &StartSceneHandOver::OpenMenu);
}

}  // namespace vx
