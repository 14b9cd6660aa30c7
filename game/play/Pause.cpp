/*
 * Opens and closes the pause page around a PlayFreeze, which holds the time scale and aiming state
 * between PauseGame and ClosePause. The two ways out of the scene skip the thaw and set the time
 * scale themselves.
 */
#include "game/play/Pause.h"

#include "game/menus/Loading.h"
#include "game/play/GameManager.h"
#include "game/play/HUD.h"
#include "platform/ui/Image.h"

namespace vx {

void Pause::Start() {
    if (pausePage) pausePage->SetActive(false);
}

void Pause::ShowHud(bool on) {
    // The HUD is reached through the game manager; without either one, the page still works and
    // only this step is skipped.
    if (GameManager* gm = GameManager::_instance.get(); gm && gm->_hud) gm->_hud->SetActive(on);
}

void Pause::PauseGame() {
    freeze_.Freeze(engine());
    ShowHud(false);
    if (pausePage) pausePage->SetActive(true);
}

void Pause::ClosePause() {
    freeze_.Thaw(engine());
    if (pausePage) pausePage->SetActive(false);
    ShowHud(true);
    // Clears the blood overlay within a hundredth of a second of play resuming.
    if (HUD* hud = HUD::Current(); hud && hud->bloodSplatter)
        hud->bloodSplatter->CrossFadeAlpha(0, 0.01f, false);
}

void Pause::LoadHome() {
    engine().SetTimeScale(1);
    Loading::nextlevel = "0_MenuScene";
    engine().LoadScene("0_Loading");
}

void Pause::LoadLoadedLevel() {
    engine().SetTimeScale(1);
    // Naming the active scene as the destination is what makes this a restart.
    Loading::nextlevel = engine().activeSceneName();
    engine().LoadScene("0_Loading");
}

VX_REFLECT(Pause) {
    t.Field("pausePage", &Pause::pausePage);
    t.Method("PauseGame", &Pause::PauseGame);
    t.Method("ClosePause", &Pause::ClosePause);
    t.Method("LoadHome", &Pause::LoadHome);
    t.Method("LoadLoadedLevel", &Pause::LoadLoadedLevel);
}

}  // namespace vx
