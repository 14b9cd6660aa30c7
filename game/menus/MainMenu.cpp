/*
 * Sets up the main menu when it starts and switches between its pages afterwards. Start fills in
 * the profile defaults before it reads them, shows the player's details, sets the camera drifting
 * and reports the page. The page methods turn objects on and off and then slide the new page in
 * through MenuSteps::SlideFrom, which copes with an entrance still running. Objects and labels
 * that the scene leaves unset are skipped.
 */
#include "game/menus/MainMenu.h"

#include "game/menus/MenuHandler.h"
#include "game/menus/MenuSteps.h"
#include "game/menus/PhoneRequests.h"
#include "game/menus/SavedKeys.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vx {

namespace {

constexpr float kEntranceTime = 0.5f;
constexpr float kPageFromX = -1000;
constexpr float kMenuSetFromX = -500;
constexpr float kSignInFadeTime = 0.4f;

}  // namespace

// Published in Awake, so that other components can find the menu from their Start.
void MainMenu::Awake() {
    _instance = this;
}

// Plays the entrance whenever the component is enabled, not just the first time.
void MainMenu::OnEnable() {
    EnableMenuCharacter();
}

void MainMenu::Start() {
    MenuSteps::SetActive(menuPage, true);
    MenuSteps::SetActive(MenuCharacter, true);
    PhoneRequests::KeepScreenOn();
    // Must come before the name-entry check and ShowProfile: for a new player it stores the
    // "empty" state that the check looks for and the level that the profile shows.
    MenuHandler::StoreProfileDefaults();
    if (SavedKeys::Is(SavedKeys::nameEntryState, SavedKeys::kNameEntryEmpty))
        MenuSteps::SetActive(EnterPlayerNameObj, true);
    // The formatting is shared with MenuHandler, so both menus show the name, level and bar alike.
    MenuHandler::ShowProfile(playerNameText.get(), playerLevelText.get(),
                             playerlevelProgressbar.get());
    if (totalCoinsTxt) totalCoinsTxt->text = std::to_string(SavedKeys::Get(SavedKeys::totalMoney));
    currentSceneLoaded = "menu";
    // A scene without an object of this tag simply has no drift.
    if (GameObject* cam = GameObject::FindWithTag("TweenCamera")) {
        Vector3 to = cam->transform()->position();
        // Only x changes; y and z keep the camera's present values, so the drift runs along one
        // axis.
        to.x = kCameraDriftX;
        // Moves to x 53.6 in 15 seconds at constant speed, then back, over and over.
        Tweener::MoveTo(cam, to,
                        TweenOptions{}
                            .Duration(kCameraDriftTime)
                            .Ease(EaseType::linear)
                            .Loop(LoopType::pingPong));
    }
    MenuSteps::ReportPage(AdManager::PageType::Menu, SavedKeys::Get(SavedKeys::selectedLevel), 0);
}

void MainMenu::EnableMenuCharacter() {
    MenuSteps::SetActive(MenuCharacter, true);
    MenuTweenIn();
}

// Slides the menu set from local x -500 to 0 in half a second. Calling it again midway restarts
// the slide and still ends at 0.
void MainMenu::MenuTweenIn() {
    MenuSteps::SlideFrom(menuSet.get(), &Vector3::x, kMenuSetFromX, kEntranceTime, 0,
                         EaseType::easeOutBack);
}

void MainMenu::DisableMenuCharacter() {
    MenuSteps::SetActive(MenuCharacter, false);
}

// Reactivates the page before the entrance starts, then brings the character back and replays the
// slide.
void MainMenu::ShowMenu() {
    MenuSteps::SetActive(settingsPage, false);
    MenuSteps::SetActive(menuPage, true);
    EnableMenuCharacter();
}

// Swaps the pages, then slides the settings in from x -1000. The character's own active flag is
// left as it is; ShowMenu turns it on again.
void MainMenu::ShowSettings() {
    MenuSteps::SetActive(menuPage, false);
    MenuSteps::SetActive(settingsPage, true);
    MenuSteps::SlideFrom(settingsPage.get(), &Vector3::x, kPageFromX, kEntranceTime, 0,
                         EaseType::easeOutBack);
}

// The character is hidden while the pop-up is open, but the menu page stays active behind it.
// EnableMenuCharacter brings the character back.
void MainMenu::RecruitAndEarnBtnClicked() {
    MenuSteps::SetActive(recruitAndEarnPopup, true);
    MenuSteps::SetActive(MenuCharacter, false);
    MenuSteps::SlideFrom(recruitAndEarnPopup.get(), &Vector3::x, kPageFromX, kEntranceTime, 0,
                         EaseType::easeOutBack);
}

// Fades the sign-in image and its labels to full opacity together, with one tween per object. The
// blast effect is switched off at once, without waiting for the fades.
void MainMenu::SetGplusAlpha() {
    if (gPlus) {
        const TweenOptions fade = TweenOptions{}.Duration(kSignInFadeTime);
        Tweener::FadeTo(gPlus->gameObject(), 1, fade);
        for (Text* label : gPlus->gameObject()->GetComponentsInChildren<Text>(true))
            Tweener::FadeTo(label->gameObject(), 1, fade);
    }
    MenuSteps::SetActive(bulletParticleBlast, false);
}

// Takes the date as finished text, with no formatting here; without a label the text is dropped.
void MainMenu::AssignTodayDate(std::string date) {
    if (todayDate) todayDate->text = std::move(date);
}

// The names are separate strings, so renaming a member in code does not rename its entry here. The
// values given with two of the statics repeat their initialisers in the header and must change
// together with them.
VX_REFLECT(MainMenu) {
    t.Static("_instance", &MainMenu::_instance);
    t.Static("currentSceneLoaded", &MainMenu::currentSceneLoaded);
    t.Static("enterPlayerName", &MainMenu::enterPlayerName, std::string("empty"));
    t.Static("playerLevel", &MainMenu::playerLevel, std::string("playerlevel"));
    t.Field("title", &MainMenu::title);
    t.Field("playBtn", &MainMenu::playBtn);
    t.Field("settingsBtn", &MainMenu::settingsBtn);
    t.Field("mgBtn", &MainMenu::mgBtn);
    t.Field("achBtn", &MainMenu::achBtn);
    t.Field("lbBtn", &MainMenu::lbBtn);
    t.Field("bullet", &MainMenu::bullet);
    t.Field("bulletParticle", &MainMenu::bulletParticle);
    t.Field("bulletParticleBlast", &MainMenu::bulletParticleBlast);
    t.Field("gPlus", &MainMenu::gPlus);
    t.Field("menuPage", &MainMenu::menuPage);
    t.Field("settingsPage", &MainMenu::settingsPage);
    t.Field("EnterPlayerNameObj", &MainMenu::EnterPlayerNameObj);
    t.Field("playerLevelObj", &MainMenu::playerLevelObj);
    t.Field("playerNameText", &MainMenu::playerNameText);
    t.Field("playerLevelText", &MainMenu::playerLevelText);
    t.Field("playerlevelProgressbar", &MainMenu::playerlevelProgressbar);
    t.Field("todayDate", &MainMenu::todayDate);
    t.Field("recruitAndEarnPopup", &MainMenu::recruitAndEarnPopup);
    t.Field("menuSet", &MainMenu::menuSet);
    t.Field("MenuCharacter", &MainMenu::MenuCharacter);
    t.Field("totalCoinsTxt", &MainMenu::totalCoinsTxt);
    t.Method("EnableMenuCharacter", &MainMenu::EnableMenuCharacter);
    t.Method("MenuTweenIn", &MainMenu::MenuTweenIn);
    t.Method("DisableMenuCharacter", &MainMenu::DisableMenuCharacter);
    t.Method("ShowMenu", &MainMenu::ShowMenu);
    t.Method("ShowSettings", &MainMenu::ShowSettings);
    t.Method("RecruitAndEarnBtnClicked", &MainMenu::RecruitAndEarnBtnClicked);
    t.Method("SetGplusAlpha", &MainMenu::SetGplusAlpha);
    t.Method("AssignTodayDate", &MainMenu::AssignTodayDate);
}

}  // namespace vx
