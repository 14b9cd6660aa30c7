/*
 * Keeps a running count of failures in a static, so it outlives the screen, and lets that count
 * decide where OnNext leads. Start raises the count and puts one of four messages on the labels.
 * OnNext then either goes through the loading scene to level selection or, when HintDue says so,
 * swaps the page's objects for a hint and clears the count.
 */
#include "game/play/LevelFailed.h"

#include "game/ads/AdManager.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/Loading.h"
#include "game/menus/SavedKeys.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Text.h"

namespace vx {

namespace {

const char* const kBattleLost = "Battle Lost!";
const char* const kBeginAgain = "Failing is simply the opportunity!\nto begin again.";
const char* const kNeverGiveUp = "Never Give Up, Try Again!";
const char* const kShareToUnlock = "Share and unlock the weapon \nto clear the level.";
// OnNext takes its random range from the size of this list and UpgradeHint checks against it, so
// lines can be added or removed here alone.
const char* const kUpgradeHints[] = {
    "You need to upgrade your \ngun for accurate shots.",
    "Upgrade your gun for higher \ndamage and accuracy.",
    "Upgrade your gun \nto complete the level.",
    "It's very difficult to clear the level \nuntil the gun upgrade.",
    "Upgrade your gun for higher \ndamage and accuracy.",
    "Upgrade your gun \nto clear the level faster."};

// Must stay in step with ShowMessage: 0 to 2 have their own cases and 3 falls to the default.
constexpr int kMessages = 4;
constexpr float kHomeDelay = 0.3f;

void SetLabel(const Ref<Text>& t, const std::string& s) {
    if (t) t->text = s;
}

// Gun 1 is left out because HintDue tests it first, at every level.
bool AnyUpgradeLeft() {
    for (int gun = 2; gun <= 5; ++gun)
        if (!SavedKeys::GunOwned(gun)) return true;
    return false;
}

}  // namespace

// After one failure the answer is false. After two, a missing gun 1 makes it true on any level;
// with gun 1 owned, level 3 gives false and level 4 gives true if one of guns 2 to 5 is missing.
bool LevelFailed::HintDue(int failures, int levelNumber) {
    if (failures < kHintAfter) return false;
    if (!SavedKeys::GunOwned(1)) return true;
    return levelNumber >= kUpgradeFromLevel && AnyUpgradeLeft();
}

// An index outside 0 to 5 gives an empty text instead of reading past the list.
const char* LevelFailed::UpgradeHint(int n) {
    return n >= 0 && n < static_cast<int>(std::size(kUpgradeHints)) ? kUpgradeHints[n] : "";
}

void LevelFailed::Start() {
    if (lfPage) lfPage->SetActive(true);
    failCount += 1;
    // The method is looked up by its name, so the string must match the one registered in
    // VX_REFLECT below.
    Invoke("ShowAd", 0);
    ShowMessage(engine().random().Range(0, kMessages));
}

// Each case writes only its own labels and leaves the others as they were.
void LevelFailed::ShowMessage(int n) {
    num = n;
    switch (num) {
        case 0:
            SetLabel(levelFailedTxt, kBattleLost);
            SetLabel(levelFailedTxt2, kBeginAgain);
            break;
        case 1:
            SetLabel(levelFailedTxt, kBattleLost);
            SetLabel(levelFailedTxt1, std::string("\n") + kNeverGiveUp);
            break;
        case 2:
            SetLabel(levelFailedTxt3, kNeverGiveUp);
            break;
        default:
            SetLabel(levelFailedTxt, std::string(kBattleLost) + " ");
            SetLabel(levelFailedTxt2, kBeginAgain);
            break;
    }
}

void LevelFailed::ShowAd() {
    if (AdManager::instance)
        AdManager::instance->RunActions(AdManager::PageType::LF,
                                        SavedKeys::Get(SavedKeys::selectedLevel), 0);
}

void LevelFailed::OnNext() {
    if (!HintDue(failCount, LevelSelection::selectedLevel)) {
        LoadLoadedLevel();
        return;
    }
    // The share hint goes before the upgrade hints: while gun 1 is missing no random hint is drawn
    // and randomNum keeps its value.
    if (!SavedKeys::GunOwned(1)) {
        ShowHint(kShareToUnlock);
        return;
    }
    randomNum = engine().random().Range(0, static_cast<int>(std::size(kUpgradeHints)));
    ShowHint(UpgradeHint(randomNum));
}

void LevelFailed::ShowHint(const std::string& text) {
    // Starting again from zero means two more failures are needed before another hint.
    failCount = 0;
    if (lfOjects) lfOjects->SetActive(false);
    if (upgradeHelpObjects) {
        upgradeHelpObjects->SetActive(true);
        Vector3 from = upgradeHelpObjects->transform()->localPosition();
        from.y = kHintFromY;
        // Slides the panel to its present place from y = 500, keeping its own x and z. The
        // position was read as a local one, so the tween must be local too.
        Tweener::MoveFrom(
            upgradeHelpObjects.get(), from,
            TweenOptions{}.Duration(kHintSlideTime).Ease(EaseType::easeOutExpo).Local());
    }
    SetLabel(upgradeTxt, text);
}

void LevelFailed::LoadLoadedLevel() {
    Loading::nextlevel = "0_LevelSelection";
    engine().LoadScene("0_Loading");
}

void LevelFailed::LoadGunSelection() {
    engine().LoadScene("GunSelection");
}

void LevelFailed::LoadHome() {
    Invoke("LoadMenuScene", kHomeDelay);
}

void LevelFailed::LoadMenuScene() {
    engine().LoadScene("0_MenuScene");
}

void LevelFailed::MoreGames() {
    if (AdManager::instance) AdManager::instance->ShowMoreGames();
}

VX_REFLECT(LevelFailed) {
    t.Field("lfPage", &LevelFailed::lfPage);
    t.Field("levelFailedTxt", &LevelFailed::levelFailedTxt);
    t.Field("levelFailedTxt1", &LevelFailed::levelFailedTxt1);
    t.Field("levelFailedTxt2", &LevelFailed::levelFailedTxt2);
    t.Field("levelFailedTxt3", &LevelFailed::levelFailedTxt3);
    t.Field("upgradeTxt", &LevelFailed::upgradeTxt);
    t.Field("lfOjects", &LevelFailed::lfOjects);
    t.Field("upgradeHelpObjects", &LevelFailed::upgradeHelpObjects);
    t.Field("num", &LevelFailed::num);
    t.Field("randomNum", &LevelFailed::randomNum);
    t.Static("failCount", &LevelFailed::failCount);
    t.Method("ShowAd", &LevelFailed::ShowAd);
    t.Method("OnNext", &LevelFailed::OnNext);
    t.Method("LoadLoadedLevel", &LevelFailed::LoadLoadedLevel);
    t.Method("LoadGunSelection", &LevelFailed::LoadGunSelection);
    t.Method("LoadHome", &LevelFailed::LoadHome);
    t.Method("LoadMenuScene", &LevelFailed::LoadMenuScene);
    t.Method("MoreGames", &LevelFailed::MoreGames);
    t.Method("Share", &LevelFailed::Share);
    t.Method("NormalVideo", &LevelFailed::NormalVideo);
}

}  // namespace vx
