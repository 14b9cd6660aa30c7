/*
 * Answers the taps of the menu screens. Most scene changes come in two steps: the tap plays the
 * sound and fades the background, then Invoke calls a second method by name that loads the scene.
 * Choices reach the next scene through static members and saved keys, which must be written before
 * the load. Screens and the ad manager are found through their static instances, and a tap that
 * needs an absent one does nothing with it.
 */
#include "game/menus/ButtonCanvasEvents.h"

#include "game/ads/AdManager.h"
#include "game/menus/GunSelection.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/Loading.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuSteps.h"
#include "game/menus/PhoneRequests.h"
#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Settings.h"

namespace vx {

void ButtonCanvasEvents::Start() {
    // Loaded once here and reused by ButtonSound for each tap.
    btnSound = MenuSteps::LoadButtonSound();
}

void ButtonCanvasEvents::ButtonSound() const {
    MenuSteps::ButtonSound(btnSound);
}

// The load is left to LoadOnPlay after kSceneChangeDelay, which gives the sound and the fade time
// to be noticed.
void ButtonCanvasEvents::LoadPlay() {
    ButtonSound();
    Invoke("LoadOnPlay", kSceneChangeDelay);
    MenuSteps::FadeBackground();
}

void ButtonCanvasEvents::LoadOnPlay() {
    // A nonzero saved key means the tutorial has been played, so the player goes straight to the
    // mode selection; otherwise the tutorial is set up below.
    if (SavedKeys::Get(SavedKeys::playedTutorial) != 0) {
        engine().LoadScene("0_SelectMode");
        return;
    }
    // The first tutorial is level 1, as its card on the level selection says; a second
    // tutorial left early must not carry over.
    GameManager::istutorial = true;
    GameManager::istutorial2 = false;
    LevelSelection::selectedLevel = 1;
    // The loading scene is entered first and nextlevel names the scene meant to follow it, so it
    // is set before the load.
    Loading::nextlevel = "0_Tutorial";
    engine().LoadScene("0_Loading");
}

void ButtonCanvasEvents::LoadModeSelection() {
    engine().LoadScene("0_SelectMode");
}

void ButtonCanvasEvents::LoadMenu() {
    ButtonSound();
    MenuSteps::FadeBackground();
    Invoke("OnLoadMenu", kSceneChangeDelay);
}

void ButtonCanvasEvents::OnLoadMenu() {
    engine().LoadScene("0_MenuScene");
}

void ButtonCanvasEvents::LoadBack() {
    ButtonSound();
    MenuSteps::FadeBackground();
    // The scene changes only when Settings is the active scene; elsewhere the tap gives just the
    // sound and the fade.
    if (engine().activeSceneName() == "Settings") Invoke("LoadOnBack", kSceneChangeDelay);
}

void ButtonCanvasEvents::LoadOnBack() {
    // Returns to whichever scene name MainMenu last stored, so that static has to be filled before
    // Settings is left.
    engine().LoadScene(MainMenu::currentSceneLoaded);
}

void ButtonCanvasEvents::OnLoadLevelSelection() {
    engine().LoadScene("LevelSelection");
}

// Loads at once, with no fade and no delay, unlike LoadMenu, which leads to the same scene.
void ButtonCanvasEvents::GunSelection_BackBtnClicked() {
    ButtonSound();
    engine().LoadScene("0_MenuScene");
}

// Asks for the interstitial first, then runs the usual sound, fade and delayed load; the load does
// not wait for an answer from the ad.
void ButtonCanvasEvents::AllBackButtons() {
    PhoneRequests::ShowInterstitial();
    ButtonSound();
    MenuSteps::FadeBackground();
    Invoke("OnLoadGunSelection", kSceneChangeDelay);
}

void ButtonCanvasEvents::OnLoadGunSelection() {
    engine().LoadScene("0_GunSelection");
}

// Settings open inside the menu and no scene is loaded: the menu character is disabled first, then
// LoadOnSettings shows the panel in the same call.
void ButtonCanvasEvents::LoadSettings() {
    ButtonSound();
    if (MainMenu* menu = MainMenu::_instance.get()) menu->DisableMenuCharacter();
    LoadOnSettings();
}

void ButtonCanvasEvents::LoadOnSettings() {
    if (MainMenu* menu = MainMenu::_instance.get()) menu->ShowSettings();
}

void ButtonCanvasEvents::ShowMenu() {
    if (MainMenu* menu = MainMenu::_instance.get()) menu->ShowMenu();
}

// Commits the gun on display before leaving the screen. The index is copied once, so the saved key
// and the equipped gun agree.
void ButtonCanvasEvents::LoadGame() {
    const int shown = GunSelection::currentGunIndx;
    SavedKeys::Set(SavedKeys::currentGunSelected, shown);
    // Reads back the key written just above, so both keys hold the same gun; done in the other
    // order, this one would get the previous selection.
    SavedKeys::Set(SavedKeys::showLatestGunUnlocked, SavedKeys::Get(SavedKeys::currentGunSelected));
    // The gun marked as equipped is the one the player fights with.
    GunSelection::EquipInGame(shown);
    ButtonSound();
    MenuSteps::FadeBackground();
    // Uses its own delay, kGameStartDelay, and despite the name leads to the level selection, not
    // into play.
    Invoke("OnLoadGame", kGameStartDelay);
}

void ButtonCanvasEvents::OnLoadGame() {
    engine().LoadScene("0_LevelSelection");
}

// Opens the refill pop-up and turns gunCamera off with it. The two references are tested
// separately, so a missing one does not hold back the other.
void ButtonCanvasEvents::LoadEnergyBarInGunSelection() {
    GunSelection* screen = GunSelection::_instance.get();
    if (!screen) return;
    if (screen->refillPopUp) screen->refillPopUp->SetActive(true);
    if (screen->gunCamera) screen->gunCamera->SetActive(false);
}

void ButtonCanvasEvents::LoadEnergyBarInLevelSelection() {
    // The instance is tested before its pop-up, so a tap without a level selection screen has no
    // effect.
    LevelSelection* screen = LevelSelection::_instance.get();
    if (screen && screen->refillPopUp) screen->refillPopUp->SetActive(true);
}

void ButtonCanvasEvents::MoreGames() {
    if (AdManager* ads = AdManager::instance.get()) ads->ShowMoreGames();
}

void ButtonCanvasEvents::LeaderBoard() {
    if (AdManager* ads = AdManager::instance.get()) ads->ShowLeaderBoards();
}

void ButtonCanvasEvents::Achievements() {
    if (AdManager* ads = AdManager::instance.get()) ads->ShowAchievements();
}

void ButtonCanvasEvents::FeedBack() {
    // The address comes from the settings, so it can change without touching this code; subject
    // and body are fixed.
    sendEmail(engine().settings().GetString("feedbackMail"), "Vantorix 3d", "Vantorix 3D Feedbck");
}

// Percent-encodes text for use in a URL. Letters, digits and - _ . ~ pass unchanged; each other
// byte becomes % and two hex digits, so "a b" turns into "a%20b". It works on bytes, so a UTF-8
// character of two bytes gives two such groups, as C3 A9 gives "%C3%A9".
std::string ButtonCanvasEvents::EscapeUri(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // Plain char may be signed; without the cast a byte above 7F could turn negative and index
        // outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                                c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            // High half first, then low: 0x20 gives 2 and 0.
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

// Subject and body are escaped because a space or & in them would break the query. The address is
// inserted as it stands, so the setting must already be in a form a mailto link accepts.
void ButtonCanvasEvents::sendEmail(const std::string& toEmail, const std::string& emailSubject,
                                   const std::string& emailBody) {
    // The address is a setting; without one there is nobody to write to.
    const std::string url = toEmail.empty()
                                ? std::string()
                                : "mailto:" + toEmail + "?subject=" + EscapeUri(emailSubject) +
                                      "&body=" + EscapeUri(emailBody);
    PhoneRequests::OpenUrl(url, "feedback mail");
}

// Invoke refers to the delayed steps by string, so a renamed method needs the same change here and
// in the call that schedules it.
VX_REFLECT(ButtonCanvasEvents) {
    t.Field("btnSound", &ButtonCanvasEvents::btnSound);
    t.Method("LoadPlay", &ButtonCanvasEvents::LoadPlay);
    t.Method("LoadOnPlay", &ButtonCanvasEvents::LoadOnPlay);
    t.Method("LoadModeSelection", &ButtonCanvasEvents::LoadModeSelection);
    t.Method("LoadMenu", &ButtonCanvasEvents::LoadMenu);
    t.Method("OnLoadMenu", &ButtonCanvasEvents::OnLoadMenu);
    t.Method("LoadBack", &ButtonCanvasEvents::LoadBack);
    t.Method("LoadOnBack", &ButtonCanvasEvents::LoadOnBack);
    t.Method("OnLoadLevelSelection", &ButtonCanvasEvents::OnLoadLevelSelection);
    t.Method("GunSelection_BackBtnClicked", &ButtonCanvasEvents::GunSelection_BackBtnClicked);
    t.Method("AllBackButtons", &ButtonCanvasEvents::AllBackButtons);
    t.Method("OnLoadGunSelection", &ButtonCanvasEvents::OnLoadGunSelection);
    t.Method("LoadSettings", &ButtonCanvasEvents::LoadSettings);
    t.Method("LoadOnSettings", &ButtonCanvasEvents::LoadOnSettings);
    t.Method("ShowMenu", &ButtonCanvasEvents::ShowMenu);
    t.Method("LoadGame", &ButtonCanvasEvents::LoadGame);
    t.Method("OnLoadGame", &ButtonCanvasEvents::OnLoadGame);
    t.Method("LoadEnergyBarInGunSelection", &ButtonCanvasEvents::LoadEnergyBarInGunSelection);
    t.Method("LoadEnergyBarInLevelSelection", &ButtonCanvasEvents::LoadEnergyBarInLevelSelection);
    t.Method("MoreGames", &ButtonCanvasEvents::MoreGames);
    t.Method("LeaderBoard", &ButtonCanvasEvents::LeaderBoard);
    t.Method("Achievements", &ButtonCanvasEvents::Achievements);
    t.Method("FeedBack", &ButtonCanvasEvents::FeedBack);
}

}  // namespace vx
