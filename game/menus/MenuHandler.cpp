/*
 * Runs the menu pages by switching whole objects on and off, with the banner requests made
 * alongside. Start records consent, loads the click sound, asks for the banner, and stores the
 * profile defaults before showing the profile. Each page method sets the flags of the pages and
 * characters it affects outright, so the result does not depend on which of those were showing
 * before. The static profile helpers are shared with MainMenu and keep no state of their own.
 */
#include "game/menus/MenuHandler.h"

#include <charconv>

#include "game/ads/AdManager.h"
#include "game/menus/MenuSteps.h"
#include "game/menus/PhoneRequests.h"
#include "game/menus/SavedKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vx {

namespace {

// The level at which the bar is full: level 2.5 fills it to 0.5.
constexpr float kLevelBarRange = 5;

}  // namespace

void MenuHandler::Awake() {
    instance = this;
}

// Uses to_chars because it gives the shortest digits that read back as the same float, whatever
// the locale. It picks the shorter notation, so 100000 becomes "1e+05".
std::string MenuHandler::ShortNumber(float value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating zero, so the end pointer marks the length. The 32 bytes are
    // ample for a float in this form.
    return std::string(buf, r.ptr);
}

// Writes just the keys that are missing, so both menus can call it at every start without
// resetting a saved level or name state.
void MenuHandler::StoreProfileDefaults() {
    if (!SavedKeys::Has(SavedKeys::playerlevel.name)) SavedKeys::Set(SavedKeys::playerlevel, 0.0f);
    if (!SavedKeys::Has(SavedKeys::nameEntryState.name))
        SavedKeys::Set(SavedKeys::nameEntryState, std::string(SavedKeys::kNameEntryEmpty));
}

void MenuHandler::ShowProfile(Text* name, Text* level, Image* bar) {
    const float playerLevelValue = SavedKeys::Get(SavedKeys::playerlevel);
    if (name) name->text = SavedKeys::Get(SavedKeys::playername);
    if (level) level->text = "Level " + ShortNumber(playerLevelValue);
    if (bar) bar->SetFillAmount(playerLevelValue / kLevelBarRange);
}

void MenuHandler::Start() {
    // Recorded ahead of the banner, so the consent stands before the first ad request in the log.
    PhoneRequests::RecordConsent();
    btnSound = MenuSteps::LoadButtonSound();
    PhoneRequests::ShowBanner();
    PhoneRequests::KeepScreenOn();
    StoreProfileDefaults();
    ShowProfile(playerNameText.get(), playerLevelText.get(), playerlevelProgressbar.get());
    MenuSteps::SetActive(menuPage, true);
    MenuSteps::ReportPage(AdManager::PageType::Menu, SavedKeys::Get(SavedKeys::selectedLevel), 0);
}

void MenuHandler::StartBtnClicked() {
    MenuSteps::ButtonSound(btnSound);
    // Leaves time for the click to be heard before the scene changes. The method is named by a
    // string, so a rename must reach this line.
    Invoke("LoadOnPlay", 0.3f);
}

void MenuHandler::LoadOnPlay() {
    engine().LoadScene("0_GunSelection");
    // Withdraws the banner requested in Start, so it does not stay up over the gun selection.
    PhoneRequests::HideBanner();
}

void MenuHandler::AchievementBtnClicked() {
    // Without an ad manager in the run the press does nothing.
    if (AdManager* ads = AdManager::instance.get()) ads->ShowAchievements();
}

void MenuHandler::LeaderboardBtnClicked() {
    if (AdManager* ads = AdManager::instance.get()) ads->ShowLeaderBoards();
}

// Takes the banner down before asking for the full-page ad, then swaps the menu for the settings
// page and its character.
void MenuHandler::SettingsBtnCLicked() {
    PhoneRequests::HideBanner();
    PhoneRequests::ShowInterstitial();
    MenuSteps::SetActive(menuPage, false);
    MenuSteps::SetActive(settingsPage, true);
    MenuSteps::SetActive(storeCharacter, false);
    MenuSteps::SetActive(settingsChar, true);
}

// Undoes SettingsBtnCLicked, including the banner. The store character is switched off too, so
// neither character is left beside the menu.
void MenuHandler::Settings_backBtnClicked() {
    PhoneRequests::ShowBanner();
    MenuSteps::SetActive(menuPage, true);
    MenuSteps::SetActive(settingsPage, false);
    MenuSteps::SetActive(storeCharacter, false);
    MenuSteps::SetActive(settingsChar, false);
}

// Returns from the daily rewards and switches dailyRewardsScript on again. No banner is requested,
// unlike on the way back from the settings.
void MenuHandler::DailyRewards_backBtnClicked() {
    MenuSteps::SetActive(dailyRewardsScript, true);
    MenuSteps::SetActive(menuPage, true);
    MenuSteps::SetActive(dailyRewardsPage, false);
    MenuSteps::SetActive(storeCharacter, false);
    MenuSteps::SetActive(settingsChar, false);
}

// Shows the store character beside this page and switches the settings one off, so the two never
// stand together.
void MenuHandler::RecruitFriendsBtnClicked() {
    MenuSteps::SetActive(menuPage, false);
    MenuSteps::SetActive(recruitFriendsPage, true);
    MenuSteps::SetActive(storeCharacter, true);
    MenuSteps::SetActive(settingsChar, false);
}

void MenuHandler::RateUs() {
    PhoneRequests::OpenStorePage();
}

void MenuHandler::MoreGames() {
    // The address comes from the settings. If it is empty nothing opens, and the log line uses the
    // second argument to say which page was meant.
    PhoneRequests::OpenUrl(engine().settings().GetString("developerPageUrl"), "developer page");
}

void MenuHandler::AssignTodayDate(std::string date) {
    if (todayDate) todayDate->text = std::move(date);
}

VX_REFLECT(MenuHandler) {
    t.Static("instance", &MenuHandler::instance);
    // These starting values repeat the initialisers in the header; keep both in step.
    t.Static("enterPlayerName", &MenuHandler::enterPlayerName, std::string("empty"));
    t.Static("playerLevel", &MenuHandler::playerLevel, std::string("playerlevel"));
    t.Field("menuPage", &MenuHandler::menuPage);
    t.Field("settingsPage", &MenuHandler::settingsPage);
    t.Field("recruitFriendsPage", &MenuHandler::recruitFriendsPage);
    t.Field("dailyRewardsPage", &MenuHandler::dailyRewardsPage);
    t.Field("btnSound", &MenuHandler::btnSound);
    t.Field("playerNameText", &MenuHandler::playerNameText);
    t.Field("playerLevelText", &MenuHandler::playerLevelText);
    t.Field("EnterPlayerNameObj", &MenuHandler::EnterPlayerNameObj);
    t.Field("playerlevelProgressbar", &MenuHandler::playerlevelProgressbar);
    t.Field("menuCharacter", &MenuHandler::menuCharacter);
    t.Field("storeCharacter", &MenuHandler::storeCharacter);
    t.Field("settingsChar", &MenuHandler::settingsChar);
    t.Field("todayDate", &MenuHandler::todayDate);
    t.Field("dailyRewardsScript", &MenuHandler::dailyRewardsScript);
    t.Method("StartBtnClicked", &MenuHandler::StartBtnClicked);
    t.Method("LoadOnPlay", &MenuHandler::LoadOnPlay);
    t.Method("AchievementBtnClicked", &MenuHandler::AchievementBtnClicked);
    t.Method("LeaderboardBtnClicked", &MenuHandler::LeaderboardBtnClicked);
    t.Method("SettingsBtnCLicked", &MenuHandler::SettingsBtnCLicked);
    t.Method("Settings_backBtnClicked", &MenuHandler::Settings_backBtnClicked);
    t.Method("DailyRewards_backBtnClicked", &MenuHandler::DailyRewards_backBtnClicked);
    t.Method("RecruitFriendsBtnClicked", &MenuHandler::RecruitFriendsBtnClicked);
    t.Method("RateUs", &MenuHandler::RateUs);
    t.Method("MoreGames", &MenuHandler::MoreGames);
    t.Method("AssignTodayDate", &MenuHandler::AssignTodayDate);
    t.Method("EnableMenuCharacter", &MenuHandler::EnableMenuCharacter);
    t.Method("DisablemenuCharacter", &MenuHandler::DisablemenuCharacter);
}

}  // namespace vx
