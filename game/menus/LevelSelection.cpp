/*
 * Shows the missions of the world chosen in SelectMode, with locks and pictures set from the
 * number of levels saved as unlocked in that world. ChosenWorld gathers the lists and the count
 * for that world, and ShowMission puts one picture on show for the mission and lock handlers
 * alike. Start first gives empty counts a value of 1, because the steps after it show nothing for
 * a count of 0. Next and previous are a separate browser, which moves indx through the panels in
 * levels. Leaving for the gun selection waits for a background fade.
 */
#include "game/menus/LevelSelection.h"

#include <algorithm>

#include "game/menus/LoadCurrentLevel.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuSteps.h"
#include "game/menus/SavedKeys.h"
#include "game/menus/SelectMode.h"
#include "game/ui/LevelNum.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Text.h"

namespace vx {

namespace {

// The browser's last position outside the challenge and in it.
constexpr int kCampaignLast = 14;
constexpr int kChallengeLast = 19;
// In the challenge the browser goes back no further than this.
constexpr int kChallengeBackTo = 15;
constexpr float kClaimPopUpTime = 1;

// How many of `list`'s entries the stored count `count` reaches; none for a count of 0 or less.
size_t Reach(const std::vector<Ref<GameObject>>& list, int count) {
    // The test for 0 or less comes before the cast, since a negative count would turn into a huge
    // size_t. For a list of 10, a count of 15 gives 10 and a count of -1 gives 0.
    return count <= 0 ? 0 : std::min(list.size(), static_cast<size_t>(count));
}

}  // namespace

void LevelSelection::Start() {
    // Delayed a moment, so the content is moved after the rest of Start has run.
    Invoke("SetPose", 0.01f);
    MenuSteps::ReportPage(AdManager::PageType::LvlSelection,
                          SavedKeys::Get(SavedKeys::selectedLevel), 0);
    _instance = this;
    MainMenu::currentSceneLoaded = engine().activeSceneName();
    if (totalCoinsTxt) totalCoinsTxt->text = std::to_string(SavedKeys::Get(SavedKeys::totalMoney));
    // A count of 0 means nothing has been saved yet, and it becomes 1 so that the first mission of
    // each world is open. This has to come before CheckLocks and ShowLatestLevelImgAndText, which
    // read these counts.
    for (const IntKey* key :
         {&SavedKeys::unlockLevels, &SavedKeys::foreignlandlevels, &SavedKeys::sunkissedlandlevels,
          &SavedKeys::internationalwaterlevels})
        if (SavedKeys::Get(*key) == 0) SavedKeys::Set(*key, 1);
    CheckLocks();
    selectedLevel = SavedKeys::Get(SavedKeys::unlockLevels);
    ShowLatestLevelImgAndText();
    // The chosen world's missions are the ones on show.
    EnableLevels();
    // The pop-up moves in on each start until the reward is marked as claimed. It travels to world
    // y 0 and keeps its x and z.
    if (SavedKeys::Get(SavedKeys::rewardClaimed) != 1 && claimRewardPopUp) {
        Vector3 to = claimRewardPopUp->transform()->position();
        to.y = 0;
        Tweener::MoveTo(claimRewardPopUp.get(), to,
                        TweenOptions{}.Duration(kClaimPopUpTime).Ease(EaseType::easeOutExpo));
    }
}

// Returns pointers to this component's own lists, so the result must not outlive it. The count is
// a copy taken at the call, so a later change to the saved value needs a new call. Any mode not
// named here is treated as the foreign land.
LevelSelection::World LevelSelection::ChosenWorld() const {
    switch (SelectMode::myModeType) {
        case SelectMode::Modetype::sunKissedLand:
            return {&sunKissedLockImgs, &sunKissedIcons, &sunKissedLandMissionsObj,
                    SavedKeys::Get(SavedKeys::sunkissedlandlevels)};
        case SelectMode::Modetype::internationaWaters:
            return {&internationalWaterLockImgs, &internationalWaterIcons,
                    &internationalWaterMissionsObj,
                    SavedKeys::Get(SavedKeys::internationalwaterlevels)};
        case SelectMode::Modetype::foreignLand:
        default:
            return {&foreignLandLockImgs, &foreignLandIcons, &foreignLandMissionsObj,
                    SavedKeys::Get(SavedKeys::foreignlandlevels)};
    }
}

// Scrolls the cards left so that the newest unlocked one stands where the first one was. With 4
// levels unlocked the shift is three card widths, and with 1 there is none. The shift is taken
// from the current position, so a second call would move the content again.
void LevelSelection::SetPose() {
    if (!contentObject) return;
    // Limited to the number of cards, so a saved count beyond the list stops at the last card. An
    // empty list gives 0 and leaves the content in place.
    const int u =
        std::min(SavedKeys::Get(SavedKeys::unlockLevels), static_cast<int>(Newlevels.size()));
    if (u <= 0) return;
    Vector3 at = contentObject->transform()->localPosition();
    at.x -= static_cast<float>(u) * kCardWidth - kCardWidth;
    contentObject->transform()->SetLocalPosition(at);
}

// Opens missions from the first up to the saved count: with 3, locks 0 to 2 are hidden and icons 0
// to 2 are shown. Later entries are not touched, so they keep the state the scene gave them.
void LevelSelection::CheckLocks() {
    const World w = ChosenWorld();
    for (size_t i = 0; i < Reach(*w.locks, w.count); ++i)
        MenuSteps::SetActive((*w.locks)[i], false);
    for (size_t i = 0; i < Reach(*w.icons, w.count); ++i) MenuSteps::SetActive((*w.icons)[i], true);
}

// Goes through the same handlers as a press on the newest open mission, so the opening view and a
// later press set up the picture and select button alike.
void LevelSelection::ShowLatestLevelImgAndText() {
    const World w = ChosenWorld();
    switch (SelectMode::myModeType) {
        case SelectMode::Modetype::sunKissedLand:
            SunKissedMissionClicked(w.count);
            break;
        case SelectMode::Modetype::internationaWaters:
            InternationalWaterMissionClicked(w.count);
            break;
        case SelectMode::Modetype::foreignLand:
        default:
            ForeignlandMissionClicked(w.count);
            break;
    }
}

// Here count is a mission number starting at 1, so 4 shows missions[3]. A number past the end
// shows the last picture, while 0 or less changes nothing, not even the select button.
void LevelSelection::ShowMission(const std::vector<Ref<GameObject>>& missions, int count,
                                 bool startable) {
    const size_t shown = Reach(missions, count);
    if (shown == 0) return;
    MenuSteps::SetActive(selectBtn, startable);
    // Hides all the pictures first, so it does not need to know which one was showing.
    for (const auto& m : missions) MenuSteps::SetActive(m, false);
    MenuSteps::SetActive(missions[shown - 1], true);
}

void LevelSelection::ForeignlandMissionClicked(int count) {
    ShowMission(foreignLandMissionsObj, count, true);
}

void LevelSelection::SunKissedMissionClicked(int count) {
    ShowMission(sunKissedLandMissionsObj, count, true);
    LevelNum::SelectPressedLevel();
}

void LevelSelection::InternationalWaterMissionClicked(int count) {
    ShowMission(internationalWaterMissionsObj, count, true);
    LevelNum::SelectPressedLevel();
}

// The lock handlers show the mission's picture but hide the select button, so a locked mission can
// be looked at without being started. The number is not compared with the saved count; whether a
// mission is locked is decided by which handler is called.
void LevelSelection::ForeignLockIconClicked(int count) {
    ShowMission(foreignLandMissionsObj, count, false);
}

void LevelSelection::SunKissedLockIconClicked(int count) {
    ShowMission(sunKissedLandMissionsObj, count, false);
}

void LevelSelection::InternationalWaterLockIconClicked(int count) {
    ShowMission(internationalWaterMissionsObj, count, false);
}

// Switches on the chosen world's group and leaves the other two as they are.
void LevelSelection::EnableLevels() {
    switch (SelectMode::myModeType) {
        case SelectMode::Modetype::sunKissedLand:
            MenuSteps::SetActive(sunKissedlevels, true);
            break;
        case SelectMode::Modetype::internationaWaters:
            MenuSteps::SetActive(internationalWaterLevels, true);
            break;
        case SelectMode::Modetype::foreignLand:
        default:
            MenuSteps::SetActive(foreignLandLevels, true);
            break;
    }
}

// The index starts at 0 and the title at 1, so indx 4 shows levels[4] and "Mission 5". The title
// is set even when there is no panel for the index.
void LevelSelection::ShowCurrentLevelDescription() {
    for (const auto& panel : levels) MenuSteps::SetActive(panel, false);
    if (indx >= 0 && static_cast<size_t>(indx) < levels.size())
        MenuSteps::SetActive(levels[static_cast<size_t>(indx)], true);
    if (missionTitleTxt) missionTitleTxt->text = "Mission " + std::to_string(indx + 1);
}

void LevelSelection::OnNextBtn() {
    const bool challenge = SelectMode::modeType == "Challenge";
    // The browser stops at its last panel as well as at the mode's last mission.
    const int last =
        std::min(challenge ? kChallengeLast : kCampaignLast, static_cast<int>(levels.size()) - 1);
    if (indx >= last) {
        // At the end, the campaign shows its current panel again, while the challenge leaves the
        // screen as it is.
        if (!challenge) ShowCurrentLevelDescription();
        return;
    }
    ++indx;
    ShowCurrentLevelDescription();
}

// In the challenge the index goes down to 15, titled "Mission 16", and a press at or below that
// changes nothing. Elsewhere it goes down to 0, where a press shows the first panel again.
void LevelSelection::OnPrevBtn() {
    if (SelectMode::modeType == "Challenge") {
        if (indx <= kChallengeBackTo) return;
        --indx;
    } else if (indx > 0) {
        --indx;
    }
    ShowCurrentLevelDescription();
}

// Hides the lock image on the cards before the newest unlocked one: with 5 levels unlocked, last
// is 3 and cards 0 to 3 are handled. With 1 unlocked, last is -1 and the loop does not run. Empty
// cards and cards without a LoadCurrentLevel component are passed over.
void LevelSelection::HideLock() {
    const int last = SavedKeys::Get(SavedKeys::unlockLevels) - 2;
    for (int i = 0; i <= last && static_cast<size_t>(i) < Newlevels.size(); ++i) {
        GameObject* card = Newlevels[static_cast<size_t>(i)].get();
        auto* c = card ? card->GetComponent<LoadCurrentLevel>() : nullptr;
        if (c) MenuSteps::SetActive(c->lockImg, false);
    }
}

void LevelSelection::LoadGunSelection() {
    MenuSteps::FadeBackground();
    // Invoke names its method by string, so the scene load sits in a method of its own, and
    // renaming LoadNext means changing this string and the registered name too. The 0.3 s gives
    // the fade time to be seen.
    Invoke("LoadNext", 0.3f);
}

void LevelSelection::LoadNext() {
    engine().LoadScene("0_GunSelection");
}

VX_REFLECT(LevelSelection) {
    t.Static("selectedLevel", &LevelSelection::selectedLevel);
    t.Static("_instance", &LevelSelection::_instance);
    t.Field("levels", &LevelSelection::levels);
    t.Field("totalCoinsTxt", &LevelSelection::totalCoinsTxt);
    t.Field("missionTitleTxt", &LevelSelection::missionTitleTxt);
    t.Field("refillPopUp", &LevelSelection::refillPopUp);
    t.Field("claimRewardPopUp", &LevelSelection::claimRewardPopUp);
    t.Field("foreignLandLevels", &LevelSelection::foreignLandLevels);
    t.Field("sunKissedlevels", &LevelSelection::sunKissedlevels);
    t.Field("internationalWaterLevels", &LevelSelection::internationalWaterLevels);
    t.Field("levelSelectionSet", &LevelSelection::levelSelectionSet);
    t.Field("contentObject", &LevelSelection::contentObject);
    t.Field("foreignLandLockImgs", &LevelSelection::foreignLandLockImgs);
    t.Field("foreignLandIcons", &LevelSelection::foreignLandIcons);
    t.Field("sunKissedLockImgs", &LevelSelection::sunKissedLockImgs);
    t.Field("sunKissedIcons", &LevelSelection::sunKissedIcons);
    t.Field("internationalWaterLockImgs", &LevelSelection::internationalWaterLockImgs);
    t.Field("internationalWaterIcons", &LevelSelection::internationalWaterIcons);
    t.Field("indx", &LevelSelection::indx);
    t.Field("Newlevels", &LevelSelection::Newlevels);
    t.Field("foreignLandMissionsObj", &LevelSelection::foreignLandMissionsObj);
    t.Field("sunKissedLandMissionsObj", &LevelSelection::sunKissedLandMissionsObj);
    t.Field("internationalWaterMissionsObj", &LevelSelection::internationalWaterMissionsObj);
    t.Field("selectBtn", &LevelSelection::selectBtn);
    // Start passes this name to Invoke as a string, so the two spellings have to stay the same.
    t.Method("SetPose", &LevelSelection::SetPose);
    t.Method("CheckLocks", &LevelSelection::CheckLocks);
    t.Method("ShowLatestLevelImgAndText", &LevelSelection::ShowLatestLevelImgAndText);
    t.Method("ForeignlandMissionClicked", &LevelSelection::ForeignlandMissionClicked);
    t.Method("SunKissedMissionClicked", &LevelSelection::SunKissedMissionClicked);
    t.Method("InternationalWaterMissionClicked", &LevelSelection::InternationalWaterMissionClicked);
    t.Method("ForeignLockIconClicked", &LevelSelection::ForeignLockIconClicked);
    t.Method("SunKissedLockIconClicked", &LevelSelection::SunKissedLockIconClicked);
    t.Method("InternationalWaterLockIconClicked",
             &LevelSelection::InternationalWaterLockIconClicked);
    t.Method("EnableLevels", &LevelSelection::EnableLevels);
    t.Method("ShowCurrentLevelDescription", &LevelSelection::ShowCurrentLevelDescription);
    t.Method("OnNextBtn", &LevelSelection::OnNextBtn);
    t.Method("OnPrevBtn", &LevelSelection::OnPrevBtn);
    t.Method("HideLock", &LevelSelection::HideLock);
    t.Method("LoadGunSelection", &LevelSelection::LoadGunSelection);
    t.Method("LoadNext", &LevelSelection::LoadNext);
}

}  // namespace vx
