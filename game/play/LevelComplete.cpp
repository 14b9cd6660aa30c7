/*
 * Settles a won level on the result screen. Start reads the counts left in the static members of
 * GameManager and Timer, pays the reward, rates the level with stars, opens the next mission and
 * then starts the ad request and the star animation. Money, best stars and unlocks are written to
 * SavedKeys, so they outlast the scene. The button handlers lead on to other scenes or pay the
 * extra reward after a video.
 */
#include "game/play/LevelComplete.h"

#include "game/ads/AdManager.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/Loading.h"
#include "game/menus/PhoneRequests.h"
#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "game/play/StarReveal.h"
#include "game/play/Timer.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Settings.h"
#include "platform/services/ServiceLog.h"
#include "platform/ui/Text.h"

namespace vx {

namespace {

// Coins by level number, from level 2 on.
constexpr int kFirstPaidLevel = 2;
constexpr int kLevelRewards[] = {1000, 2000, 3000, 4000, 4500, 4800, 5000, 5500, 6000, 6500,
                                 7000, 7500, 7800, 8000, 8200, 8500, 9000, 9200, 9500, 10000};

// One row of conditions for the two stars beyond the one given for completion.
struct StarRule {
    bool byKills;  // the skill star counts kills rather than head shots
    int needed;
    int minutes;  // time limit, inclusive
};
// Levels 1 to 20.
constexpr StarRule kStarRules[] = {{true, 5, 1},   {false, 1, 2},  {false, 2, 3},  {false, 4, 2},
                                   {false, 6, 2},  {false, 8, 3},  {false, 10, 4}, {false, 8, 3},
                                   {false, 10, 3}, {false, 10, 3}, {false, 10, 3}, {false, 10, 3},
                                   {false, 10, 3}, {false, 10, 3}, {false, 10, 3}, {false, 10, 3},
                                   {false, 10, 3}, {false, 10, 3}, {false, 10, 3}, {false, 10, 3}};

constexpr float kNextDelay = 0.3f;
constexpr int kWorldCounterCeiling = 5;

void SetText(const Ref<Text>& t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

// ---------------------------------------------------------------- rules

int LevelComplete::CurrentLevelReward(int levelNumber) {
    // Level 2 is index 0 and pays 1000, level 5 is index 3 and pays 4000. Level 1 gives -1 and so
    // pays nothing, as does any level past 21.
    const int i = levelNumber - kFirstPaidLevel;
    if (i < 0 || i >= static_cast<int>(std::size(kLevelRewards))) return 0;
    return kLevelRewards[i];
}

int LevelComplete::CheckTotalStars(int levelNumber, int kills, int headShots, float minutes) {
    // A level outside the table gets 0 stars, which differs from the 1 star that a completed
    // listed level gets at least.
    if (levelNumber < 1 || levelNumber > static_cast<int>(std::size(kStarRules))) return 0;
    const StarRule& rule = kStarRules[levelNumber - 1];
    int stars = 1;  // completed
    // Level 3 asks for 2 head shots within 3 minutes: 1 head shot in 3 minutes gives 1 + 0 + 1 = 2
    // stars.
    if ((rule.byKills ? kills : headShots) >= rule.needed) ++stars;
    if (minutes <= static_cast<float>(rule.minutes)) ++stars;
    return stars;
}

// Returns the counter to raise and, through target, the value it should have after this
// completion. Level 3 gives u = 4 and target 3 in the first world; level 7 gives u = 8 and target
// 3 in the second. Levels 5 and 10 give u = 6 and 11, which fall between the ranges, so the result
// is null and the target 0.
const IntKey* LevelComplete::WorldCounter(int levelNumber, int& target) {
    // The level this completion unlocked; each world's counter follows its own missions.
    const int u = levelNumber + 1;
    if (u <= 5) {
        target = u - 1;
        return &SavedKeys::foreignlandlevels;
    }
    if (u >= 7 && u <= 10) {
        target = u - 5;
        return &SavedKeys::sunkissedlandlevels;
    }
    if (u >= 12 && u <= 15) {
        target = u - 10;
        return &SavedKeys::internationalwaterlevels;
    }
    target = 0;
    return nullptr;
}

void LevelComplete::SetNextLevelUnlock(int levelNumber) {
    int target = 0;
    const IntKey* counter = WorldCounter(levelNumber, target);
    if (!counter) return;
    // Only a first completion opens the next mission: a replayed level finds the counter at its
    // target already.
    const int now = SavedKeys::Get(*counter);
    // The counter rises by one step and does not jump to the target. Finishing level 3 with the
    // counter at 2 makes it 3; finishing it again finds 3 and changes nothing.
    if (now < target && now <= kWorldCounterCeiling) SavedKeys::Set(*counter, now + 1);
}

// Only the levelReward part is doubled: 500 with a fixed reward of 2000 gives 3000. This is paid
// on top of what Start has already paid.
int LevelComplete::DoubledReward(int fixedReward) {
    return 2 * GameManager::levelReward + fixedReward;
}

// ---------------------------------------------------------------- set-up

void LevelComplete::Start() {
    if (lcPage) lcPage->SetActive(true);
    _instance = this;
    // The tttt key marks that this ran once, so a later visit does not wipe the RateClicked value
    // that Rateus stores.
    if (SavedKeys::Get(SavedKeys::tttt) <= 0) {
        SavedKeys::Set(SavedKeys::RateClicked, 0);
        SavedKeys::Set(SavedKeys::tttt, 1);
    }
    const int n = LevelSelection::selectedLevel;
    rewardForLevel = CurrentLevelReward(n);
    isLevelCompleted = true;

    SetText(enemiesKilledTxt, std::to_string(GameManager::enemiesKilled));
    SetText(headShotsTxt, std::to_string(GameManager::headShot));
    SetText(timeTxt, Timer::Format(Timer::Minutes, Timer::Seconds));
    const int earned = GameManager::levelReward + rewardForLevel;
    SetText(rewardTxt, std::to_string(earned));
    // Paid before ShowBalance, which reads the saved total back and so shows the new sum.
    SavedKeys::Add(SavedKeys::totalMoney, earned);
    ShowBalance();

    starsAchieved =
        CheckTotalStars(n, GameManager::enemiesKilled, GameManager::headShot, Timer::Minutes);
    // Depends on starsAchieved, so it has to follow the rating above.
    ShowMedal();
    const IntKey best = SavedKeys::LevelStars(n);
    // The saved best can only rise: a replay with 2 stars leaves a stored 3 alone.
    if (SavedKeys::Get(best) < starsAchieved) SavedKeys::Set(best, starsAchieved);
    // The stars are hidden first, so that the sequence started below can reveal them.
    StarReveal::HideAll(stars);

    SetNextLevelUnlock(n);
    SavedKeys::Add(SavedKeys::totalScore, SavedKeys::Get(SavedKeys::totalMoney));
    // ShowAd sends the saved totalScore along, so the score is updated before this call.
    Invoke("ShowAd", 0);
    StartCoroutine(
        StarReveal::Play({stars, particles, starSound, transform()->position()}, starsAchieved),
        "StarSequence");
}

// A count outside 1 to 3, such as 0 for a level without a star rule, shows no medal.
void LevelComplete::ShowMedal() {
    const Ref<GameObject>* medal = starsAchieved == 1   ? &silvermedal
                                   : starsAchieved == 2 ? &bronzemedal
                                   : starsAchieved == 3 ? &goldmedal
                                                        : nullptr;
    if (medal && *medal) (*medal)->SetActive(true);
}

void LevelComplete::ShowBalance() {
    SetText(totalMoneyTxt, std::to_string(SavedKeys::Get(SavedKeys::totalMoney)));
}

void LevelComplete::ShowAd() {
    if (AdManager::instance)
        AdManager::instance->RunActions(AdManager::PageType::LC,
                                        SavedKeys::Get(SavedKeys::selectedLevel),
                                        SavedKeys::Get(SavedKeys::totalScore, 0));
}

// ---------------------------------------------------------------- buttons

void LevelComplete::OnNext() {
    Invoke("LoadOnNext", kNextDelay);
}

void LevelComplete::LoadOnNext() {
    engine().LoadScene(SavedKeys::Get(SavedKeys::playedTutorial) == 0 ? "0_Loading"
                                                                      : "0_GunSelection");
}

void LevelComplete::LoadHome() {
    Invoke("LoadMenuScene", kNextDelay);
}

void LevelComplete::LoadMenuScene() {
    engine().LoadScene("0_MenuScene");
}

void LevelComplete::ReplayLevel() {
    // Set before the scene change, so that the loading scene already finds the level scene as its
    // destination.
    Loading::nextlevel = "0_InGame";
    engine().LoadScene("0_Loading");
}

void LevelComplete::MoreGames() {
    if (AdManager::instance) AdManager::instance->ShowMoreGames();
}

void LevelComplete::Rateus() {
    SavedKeys::Set(SavedKeys::RateClicked, 1);
    PhoneRequests::OpenStorePage();
}

void LevelComplete::RateClose() {
    engine().LoadScene("LevelSelection");
}

void LevelComplete::Claim2Xreward() {
    AdManager* ads = AdManager::instance.get();
    if (!ads) return;
    // The answer may come after this screen has been destroyed, so the callback holds a Ref that
    // it can test and not a bare this pointer.
    Ref<LevelComplete> self = this;
    // Shared through a pointer so that copies of the callback see the same flag. Each press makes
    // a new one, so a second video can pay again, but a repeated answer to the same video cannot.
    auto answered = std::make_shared<bool>(false);
    ads->ShowRewardVideoWithCallback([self, answered](bool watched) {
        // One payment per video, and none once the screen has gone.
        if (!watched || *answered || !self) return;
        *answered = true;
        self->PayDoubledReward();
        if (AdManager::instance) AdManager::instance->ShowToast("2X Reward Successful.");
    });
}

// Uses the rewardForLevel that Start worked out, so it must not run earlier; before then the fixed
// part would not be that of the level played.
void LevelComplete::PayDoubledReward() {
    SavedKeys::Add(SavedKeys::totalMoney, DoubledReward(rewardForLevel));
    ShowBalance();
}

void LevelComplete::ClaimText() {
    if (engine().activeSceneName() == "0_LevelCompleted") PayDoubledReward();
}

void LevelComplete::LevelUp_closeBtnClicked() {
    if (levelUpObj) levelUpObj->SetActive(false);
}

// The strings given to Invoke above, ShowAd, LoadOnNext and LoadMenuScene, match names registered
// here. A rename has to change both places.
VX_REFLECT(LevelComplete) {
    t.Field("lcPage", &LevelComplete::lcPage);
    t.Field("enemiesKilledTxt", &LevelComplete::enemiesKilledTxt);
    t.Field("timeTxt", &LevelComplete::timeTxt);
    t.Field("headShotsTxt", &LevelComplete::headShotsTxt);
    t.Field("rewardTxt", &LevelComplete::rewardTxt);
    t.Field("totalMoneyTxt", &LevelComplete::totalMoneyTxt);
    t.Field("stars", &LevelComplete::stars);
    t.Field("particles", &LevelComplete::particles);
    t.Field("starSound", &LevelComplete::starSound);
    t.Field("starsAchieved", &LevelComplete::starsAchieved);
    t.Field("rewardForLevel", &LevelComplete::rewardForLevel);
    t.Field("levelUpObj", &LevelComplete::levelUpObj);
    t.Field("isLevelCompleted", &LevelComplete::isLevelCompleted);
    t.Field("goldmedal", &LevelComplete::goldmedal);
    t.Field("silvermedal", &LevelComplete::silvermedal);
    t.Field("bronzemedal", &LevelComplete::bronzemedal);
    t.Field("freeGiftPopUp", &LevelComplete::freeGiftPopUp);
    t.Static("_instance", &LevelComplete::_instance);
    t.Method("ShowAd", &LevelComplete::ShowAd);
    t.Method("OnNext", &LevelComplete::OnNext);
    t.Method("LoadOnNext", &LevelComplete::LoadOnNext);
    t.Method("LoadHome", &LevelComplete::LoadHome);
    t.Method("LoadMenuScene", &LevelComplete::LoadMenuScene);
    t.Method("ReplayLevel", &LevelComplete::ReplayLevel);
    t.Method("MoreGames", &LevelComplete::MoreGames);
    t.Method("Rateus", &LevelComplete::Rateus);
    t.Method("RateClose", &LevelComplete::RateClose);
    t.Method("Claim2Xreward", &LevelComplete::Claim2Xreward);
    t.Method("ClaimText", &LevelComplete::ClaimText);
    t.Method("Share", &LevelComplete::Share);
    t.Method("NormalVideo", &LevelComplete::NormalVideo);
    t.Method("LevelUp_closeBtnClicked", &LevelComplete::LevelUp_closeBtnClicked);
}

}  // namespace vx
