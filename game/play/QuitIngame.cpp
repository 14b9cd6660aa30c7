/*
 * Toggles the quit page from the Escape key, with quitIsShowing choosing between ShowPage and
 * HidePage. Opening freezes play and closing thaws it, while QuitApp leaves the scene without a
 * thaw.
 */
#include "game/play/QuitIngame.h"

#include "game/menus/Loading.h"
#include "platform/input/Input.h"

namespace vx {

void QuitIngame::Start() {
    // The name must match the one registered in VX_REFLECT.
    Invoke("HidePage", kStartHideDelay);
}

void QuitIngame::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) CheckQuit();
}

void QuitIngame::CheckQuit() {
    if (quitIsShowing)
        HidePage();
    else
        ShowPage();
}

void QuitIngame::ShowPage() {
    // Freezing twice is harmless, so calling this while the page is open keeps the first saved
    // state.
    freeze_.Freeze(engine());
    if (quitPage) quitPage->SetActive(true);
    quitIsShowing = true;
}

void QuitIngame::HidePage() {
    // Gives back only what an opening took: the start-up hide leaves aiming off under the card.
    freeze_.Thaw(engine());
    if (quitPage) quitPage->SetActive(false);
    quitIsShowing = false;
}

void QuitIngame::QuitApp() {
    // The freeze left the engine's time scale at 0, and it must run again before the next scene.
    engine().SetTimeScale(1);
    Loading::nextlevel = "Menu";
    engine().LoadScene("Loading");
}

VX_REFLECT(QuitIngame) {
    t.Field("quitIsShowing", &QuitIngame::quitIsShowing);
    t.Field("quitPage", &QuitIngame::quitPage);
    t.Method("ShowPage", &QuitIngame::ShowPage);
    t.Method("HidePage", &QuitIngame::HidePage);
    t.Method("CheckQuit", &QuitIngame::CheckQuit);
    t.Method("QuitApp", &QuitIngame::QuitApp);
}

}  // namespace vx
