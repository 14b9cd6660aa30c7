/*
 * Carries the game from the start scene to the menu and gives other code one place to ask for ads,
 * rewards, pop-ups and social screens. Start leads through LoadFirstScene to the welcome gift or
 * to a delayed menu load, and OnSceneLoaded then opens the menu ad if its picture is there. One
 * instance is kept across scene loads, so its flags hold for the whole run. Requests go to a
 * page's or controller's instance, to an engine service, or only into the service log. The table
 * at the end registers fields and methods under text names.
 */
#include "game/ads/AdManager.h"

#include <algorithm>
#include <climits>

#include "game/ads/CallbacksController.h"
#include "game/ads/MenuAdPage.h"
#include "game/menus/SavedKeys.h"
#include "game/rewards/WelcomeGiftPage.h"
#include "game/social/PlayServicesController.h"
#include "game/social/RatePage.h"
#include "game/social/SharePage.h"
#include "platform/core/Settings.h"
#include "platform/services/AdService.h"
#include "platform/services/GameServices.h"
#include "platform/services/MoreGamesList.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"
#include "platform/services/SocialPanel.h"
#include "platform/services/WebClient.h"
#include "platform/services/WebView.h"

namespace vx {

namespace {

// Leaves exactly one slash at the seam: "root/" and "/file.xml" give "root/file.xml". An empty
// path gives "root/", whose slash the next Join strips again, so nested calls cope with an empty
// folder name.
std::string Join(std::string root, std::string_view path) {
    while (!root.empty() && root.back() == '/') root.pop_back();
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return root + "/" + std::string(path);
}

std::string StoreRoot(Engine& engine) {
    return engine.settings().GetString("configBaseUrl");
}
std::string CommonFolder(Engine& engine) {
    return engine.settings().GetString("configCommonFolder");
}

}  // namespace

// An empty root yields an empty address rather than a path with no host. With root "base" and an
// empty common folder, the inner Join gives "base/" and the outer one "base/allcomman.xml".
std::string AdManager::CommonDocumentUrl(const std::string& storeRoot,
                                         const std::string& commonFolder) {
    if (storeRoot.empty()) return {};
    return Join(Join(storeRoot, commonFolder), "allcomman.xml");
}

// Most categories only pick a file name, and the category folder is put before it at the end.
// Tapping is the exception: its document lies in the common folder, so that case returns its own
// address, such as "base/common/Tapping.xml".
std::string AdManager::MenuAdDocumentUrl(GameCategory category, const std::string& storeRoot,
                                         const std::string& commonFolder) {
    if (storeRoot.empty()) return {};
    const char* file = nullptr;
    switch (category) {
        case GameCategory::Driving:
            file = "Driving.xml";
            break;
        case GameCategory::Simulation:
            file = "Simulation.xml";
            break;
        case GameCategory::Action:
            file = "Action.xml";
            break;
        case GameCategory::Racing:
            file = "Racing.xml";
            break;
        case GameCategory::Casual:
            file = "Casual.xml";
            break;
        case GameCategory::Tapping:
            return Join(Join(storeRoot, commonFolder), "Tapping.xml");
        case GameCategory::Match3:
            file = "Match3.xml";
            break;
        case GameCategory::Other:
            // The file name does not follow the category's name here, so it cannot be built from
            // the enum.
            file = "Innovative.xml";
            break;
    }
    // An enum can hold a number that none of the cases lists; file is then still null, and adding
    // it to a string would be undefined behaviour.
    if (!file) return {};
    return Join(storeRoot, std::string("marlowfen/categoryxmls/") + file);
}

void AdManager::Awake() {
    if (instance && instance.get() != this) {
        // The start scene loaded again: the run's ad manager goes on, this copy goes.
        engine().log().Write("AdManager: one exists already; " + gameObject()->Path() +
                             " is destroyed");
        engine().Destroy(gameObject());
        return;
    }
    // Set before anything else, because the static callbacks and the duplicate check above find
    // the manager through it. Keeping the object across loads is what lets OnSceneLoaded run for
    // the menu after the start scene is gone.
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
    // The settings replace whatever these three fields held. MenuAdUrl is worked out from
    // Game_Category as it stands now, so changing the category later does not change the address.
    ShareUrl = engine().settings().GetString("socialPageUrl");
    AllCommonUrl = CommonDocumentUrl(StoreRoot(engine()), CommonFolder(engine()));
    MenuAdUrl = MenuAdDocumentUrl(Game_Category, StoreRoot(engine()), CommonFolder(engine()));
}

void AdManager::Start() {
    // The start flow belongs to the start scene; a manager set up elsewhere only serves requests.
    if (instance.get() != this || engine().activeSceneIndex() != kStartSceneIndex) return;
    if (Loading) Loading->SetActive(true);
    LoadFirstScene();
    // The field keeps the count from before this start while the store gets the next one: on a
    // first run SessionCount is 0 and 1 is saved. At INT_MAX the count stays put, since adding one
    // would overflow.
    SessionCount = SavedKeys::Get(SavedKeys::SessionCount, 0);
    SavedKeys::Set(SavedKeys::SessionCount, SessionCount < INT_MAX ? SessionCount + 1 : INT_MAX);
    gameObject()->name = "AdManager";
}

// Can run more than once in a start. The first call may stop at the welcome gift, and then nothing
// here goes on to the menu until the method is called again; that second call passes the gift
// because welcomeOffered_ is set.
void AdManager::LoadFirstScene() {
    if (Loading) Loading->SetActive(false);
    // The gift is offered once a run while its key is absent; the page stores the key when the
    // gift is claimed, so a gift closed or quit unclaimed is offered again at the next start.
    if (!welcomeOffered_ && !SavedKeys::Has(SavedKeys::IsGotWelcomeGift.name)) {
        // Set before the page is looked up, so a missing page also counts as offered and the flow
        // falls through to the menu in this same call.
        welcomeOffered_ = true;
        if (WelcomeGiftPage::instance) {
            WelcomeGiftPage::instance->Open();
            return;
        }
        Skip("WelcomeGiftPage.Open");
    }
    if (IsMenuLoaded) return;
    waitingForMenu_ = true;
    if (Loading) Loading->SetActive(true);
    // With the menu ad's picture already at hand there is nothing to wait for. Otherwise the menu
    // opens after the fallback time, with or without the picture.
    OpenMenuScene(menuAdImg ? 0.0f : kMenuFallbackSeconds, false);
}

void AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
    StartCoroutine(OpenMenuSceneAfter(waitTime, IsFromXml), "OpenMenuScene");
}

// Several of these may be waiting at once, for example after a repeated LoadFirstScene. The first
// to wake loads the menu and the rest leave at the IsMenuLoaded check.
Routine AdManager::OpenMenuSceneAfter(float waitTime, bool fromXml) {
    if (waitTime > 0) co_await WaitSeconds{waitTime};
    // Checked after the wait, not before it, because another coroutine may have opened the menu
    // meanwhile. Nothing suspends between this check and setting the flag, so two cannot both
    // pass.
    if (IsMenuLoaded) co_return;
    CancelInvoke("OpenMenuScene");
    engine().log().Write(std::string("AdManager: opening the menu ") +
                         (fromXml ? "now that the menu ad has arrived" : "after the wait"));
    engine().LoadScene(kMenuSceneIndex);
    IsMenuLoaded = true;
}

void AdManager::OnSceneLoaded(const std::string&) {
    if (engine().activeSceneIndex() != kMenuSceneIndex) return;
    if (Loading) Loading->SetActive(false);
    // The ad needs its page switched on with exactly 1, a picture, and not to have been opened
    // before. Returning to the menu later in the run therefore does not open it again.
    if (AdInPages[0] != 1 || !menuAdImg || IsMenuAdOpened) return;
    if (!MenuAdPage::instance) {
        Skip("MenuAdPage.Open");
        // IsMenuAdOpened stays false on this path, so the next load of the menu scene tries again.
        return;
    }
    MenuAdPage::instance->Open();
    IsMenuAdOpened = true;
}

// Without a ServiceLog system in the engine the call leaves no trace and is not an error.
void AdManager::Hook(const std::string& what) const {
    if (auto* log = engine().system<ServiceLog>()) log->Record("ad", what);
}

// Goes to the engine's general log, unlike Hook, so skipped calls do not appear among the recorded
// ad calls.
void AdManager::Skip(const std::string& what) const {
    engine().log().Write("AdManager: " + what + " skipped: not in this scene or build");
}

// Keeps the call as data in calls_, in order, and as text in the service log.
void AdManager::RunActions(PageType CurrentPage, int LvlNo, int score) {
    calls_.push_back({CurrentPage, LvlNo, score});
    Hook("RunActions page=" + std::to_string(static_cast<int>(CurrentPage)) +
         " level=" + std::to_string(LvlNo) + " score=" + std::to_string(score));
}
// Like the request and index calls that follow, this only leaves a record; no ad service is asked.
void AdManager::ShowAd() {
    Hook("ShowAd");
}
void AdManager::RequestAd() {
    Hook("RequestAd");
}
void AdManager::RequestAdWithDelay() {
    Hook("RequestAdWithDelay");
}
void AdManager::RequestRewardVideo() {
    Hook("RequestRewardVideo");
}
void AdManager::SetInitialAdIndex() {
    Hook("SetInitialAdIndex");
}
void AdManager::setNextInterstitialAdIndex() {
    Hook("setNextInterstitialAdIndex");
}
void AdManager::setNextVideoAdIndex() {
    Hook("setNextVideoAdIndex");
}

void AdManager::ShowRewardVideo(int coins, RewardType type) {
    // The answer carries only whether the video was completed, so the amount and kind are stored
    // before the service is asked. A further request before the answer overwrites both.
    VideoRewardCoins = coins;
    VideoRewardType = type;
    Services::Of(engine()).ads().ShowRewardVideo(
        [](bool completed, const std::string&) {
            // Looked up when the answer comes, not captured when the video starts, since the
            // controller may have gone by then.
            if (CallbacksController::instance)
                CallbacksController::instance->VideoRewardCallback(completed);
        },
        gameObject());
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
    // Stored before the service is called, so even an immediate answer finds it. There is room for
    // one callback: a new request replaces one still waiting.
    RewardSuccessEvent = std::move(SuccessCallback);
    // Owned by the ad manager, which outlives every page: the caller's callback decides what of
    // its screen is still there. A video already answered is not answered again.
    Services::Of(engine()).ads().ShowRewardVideo(
        [](bool completed, const std::string&) {
            if (instance) instance->AnswerPendingVideo(completed);
        },
        gameObject());
}

// The coins here, as in the follow and like calls below, go only into the log text; nothing is
// paid.
void AdManager::FacebookShare(int rewardCoins) {
    Hook("FacebookShare coins=" + std::to_string(rewardCoins));
}
void AdManager::ShareIT() {
    Hook("ShareIT");
}
void AdManager::YoutubeSubscribe(int coins) {
    Hook("YoutubeSubscribe coins=" + std::to_string(coins));
}
void AdManager::TwitterFollow(int coins) {
    Hook("TwitterFollow coins=" + std::to_string(coins));
}
void AdManager::FBLike(int coins) {
    Hook("FBLike coins=" + std::to_string(coins));
}
void AdManager::InstagramFollow(int coins) {
    Hook("InstagramFollow coins=" + std::to_string(coins));
}

// The rate and share pages and the game-services controller live in the menu scene; elsewhere
// their calls are skipped.
void AdManager::ShowRatePopUp() {
    if (RatePage* page = RatePage::instance.get())
        page->Open();
    else
        Skip("RatePage.Open");
}
void AdManager::ShowSharePopUp() {
    if (SharePage* page = SharePage::instance.get())
        page->Open();
    else
        Skip("SharePage.Open");
}
// Without the controller the screens are asked of the game services as they are.
void AdManager::ShowLeaderBoards() {
    if (PlayServicesController* games = PlayServicesController::instance.get())
        games->ShowLeaderBoards();
    else
        Services::Of(engine()).gameServices().ShowLeaderboard();
}
void AdManager::ShowAchievements() {
    if (PlayServicesController* games = PlayServicesController::instance.get())
        games->ShowAchievements();
    else
        Services::Of(engine()).gameServices().ShowAchievements();
}
// Unlike the leaderboard and achievement screens, a score has no fallback to the game services:
// without the controller it is logged and dropped.
void AdManager::SubmitScore(int score) {
    if (PlayServicesController* games = PlayServicesController::instance.get())
        games->SubmitScoreToLB(score);
    else
        Skip("PlayServicesController.SubmitScore " + std::to_string(score));
}
void AdManager::UnlockAchievements(int LvlNo) {
    if (PlayServicesController* games = PlayServicesController::instance.get())
        games->Check_UnlockAchievement(LvlNo);
    else
        Skip("PlayServicesController.CheckAchievement " + std::to_string(LvlNo));
}

void AdManager::ShowMoreGames() {
    Services::Of(engine()).webView().ShowMoreGames();
}
void AdManager::ShowSocialBtns() {
    Services::Of(engine()).socialPanel().Show();
}
void AdManager::HideSocialBtns() {
    Services::Of(engine()).socialPanel().Hide();
}
void AdManager::ShowLCMoreGames() {
    Services::Of(engine()).moreGames().Show();
}
void AdManager::HideLCMoreGames() {
    Services::Of(engine()).moreGames().Hide();
}
void AdManager::ShowToast(std::string msg) {
    Services::Of(engine()).webView().ShowToast(msg);
}

// The wait runs on the ad manager, which is kept across scene loads, rather than on the page that
// asks for the payment.
void AdManager::AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc) {
    StartCoroutine(PayCoinsAfter(waitTime, coins, TypeofDesc), "AddCoinsWithDelay");
}

Routine AdManager::PayCoinsAfter(float waitTime, int coins, RewardDescType type) {
    // A wait of zero or less pays without suspending.
    if (waitTime > 0) co_await WaitSeconds{waitTime};
    CallbacksController::Pay(coins, type, RewardType::Coins);
}

// Returns true when a pop-up has been scheduled, not when it is seen: if its page is missing once
// the delay is over, the call is only logged. Rating goes before sharing, so a level in both lists
// asks for a rating until IsRated is no longer false, and only then for a share. An absent key
// counts as false, and offline neither is scheduled.
bool AdManager::CheckAndDisplayPopUp(int LvlNo) {
    const bool online = isWifi_OR_Data_Availble();
    auto has = [LvlNo](const std::vector<int>& levels) {
        return std::find(levels.begin(), levels.end(), LvlNo) != levels.end();
    };
    if (online && has(RatingPopInLevels) &&
        SavedKeys::Get(SavedKeys::IsRated, std::string(SavedKeys::kFalse)) == SavedKeys::kFalse) {
        // The method is named as text, so the compiler will not notice if a rename leaves this and
        // the table below apart.
        Invoke("ShowRatePopUp", PopUpDelayTime);
        return true;
    }
    if (online && has(SharingPopInLevels) &&
        SavedKeys::Get(SavedKeys::IsFBShared, std::string(SavedKeys::kFalse)) ==
            SavedKeys::kFalse) {
        Invoke("ShowSharePopUp", PopUpDelayTime);
        return true;
    }
    return false;
}

// Tests for "not unreachable", so every kind of connection counts as online.
bool AdManager::isWifi_OR_Data_Availble() const {
    return Services::Of(engine()).web().reachability() != WebClient::Reachability::NotReachable;
}

void AdManager::GoToPush() {
    engine().LoadScene("PushController");
}

void AdManager::AnswerPendingVideo(bool watched) {
    if (!RewardSuccessEvent) return;
    // Taken out first: the answer may ask for the next video.
    RewardVideoCallback answer = std::move(RewardSuccessEvent);
    // A moved-from callback need not be empty, so it is cleared by hand. This must come before the
    // answer runs: clearing afterwards would wipe out a callback that the answer itself had just
    // stored.
    RewardSuccessEvent = nullptr;
    answer(watched);
}

// Takes the same path as a real answer, without a video having to play.
void AdManager::AnswerPendingVideoForTests(bool watched) {
    AnswerPendingVideo(watched);
}

// The strings are what lookups by name see, so renaming a member in C++ should leave its string
// alone unless the users of that name change too. Private progress such as welcomeOffered_ is not
// registered.
VX_REFLECT(AdManager) {
    t.Field("Loading", &AdManager::Loading);
    t.Field("Game_Category", &AdManager::Game_Category);
    t.Field("menuAdDelay", &AdManager::menuAdDelay);
    t.Field("AllCommonUrl", &AdManager::AllCommonUrl);
    t.Field("RatingPopInLevels", &AdManager::RatingPopInLevels);
    t.Field("SharingPopInLevels", &AdManager::SharingPopInLevels);
    t.Field("ShareUrl", &AdManager::ShareUrl);
    t.Field("IsMenuAdOpened", &AdManager::IsMenuAdOpened);
    t.Field("PopUpDelayTime", &AdManager::PopUpDelayTime);
    t.Field("SessionCount", &AdManager::SessionCount);
    t.Field("AdIndexAtRAdsList", &AdManager::AdIndexAtRAdsList);
    t.Field("AdIndexAtVideoRAdsList", &AdManager::AdIndexAtVideoRAdsList);
    t.Field("WelcomeGiftReward", &AdManager::WelcomeGiftReward);
    t.Field("RewardToWatchAnotherVideo", &AdManager::RewardToWatchAnotherVideo);
    t.Field("RateDesc", &AdManager::RateDesc);
    t.Field("ShareDesc", &AdManager::ShareDesc);
    t.Field("RotationAdsList", &AdManager::RotationAdsList);
    t.Field("RotationVideoAdsList", &AdManager::RotationVideoAdsList);
    t.Field("AdDelay", &AdManager::AdDelay);
    t.Field("LcAdDelay", &AdManager::LcAdDelay);
    t.Field("LfAdDelay", &AdManager::LfAdDelay);
    t.Field("PreLfAdDelay", &AdManager::PreLfAdDelay);
    t.Field("LsAdDelay", &AdManager::LsAdDelay);
    t.Field("UpgradeAdDelay", &AdManager::UpgradeAdDelay);
    t.Field("RateCoins", &AdManager::RateCoins);
    t.Field("ShareCoins", &AdManager::ShareCoins);
    t.Field("VideoRewardCoins", &AdManager::VideoRewardCoins);
    t.Field("VideoRewardType", &AdManager::VideoRewardType);
    t.Field("VideoRewardPriority", &AdManager::VideoRewardPriority);
    t.Field("LastAdShownTime", &AdManager::LastAdShownTime);
    t.Field("MenuAdImgLink", &AdManager::MenuAdImgLink);
    t.Field("MenuAdLinkTo", &AdManager::MenuAdLinkTo);
    t.Field("MgLink", &AdManager::MgLink);
    t.Field("ExitLink", &AdManager::ExitLink);
    t.Field("IsMenuLoaded", &AdManager::IsMenuLoaded);
    t.Field("MenuAdUrl", &AdManager::MenuAdUrl);
    t.Field("MgImgLinkList", &AdManager::MgImgLinkList);
    t.Field("MgLinkToList", &AdManager::MgLinkToList);
    t.Field("isPopUpOpened", &AdManager::isPopUpOpened);
    t.Field("RotationAdCheckCount", &AdManager::RotationAdCheckCount);
    t.Field("RotationVideoAdCheckCount", &AdManager::RotationVideoAdCheckCount);
    t.Method("ShowAd", &AdManager::ShowAd);
    t.Method("RequestAd", &AdManager::RequestAd);
    t.Method("RequestAdWithDelay", &AdManager::RequestAdWithDelay);
    t.Method("RequestRewardVideo", &AdManager::RequestRewardVideo);
    t.Method("SetInitialAdIndex", &AdManager::SetInitialAdIndex);
    t.Method("setNextInterstitialAdIndex", &AdManager::setNextInterstitialAdIndex);
    t.Method("setNextVideoAdIndex", &AdManager::setNextVideoAdIndex);
    t.Method("ShareIT", &AdManager::ShareIT);
    t.Method("FacebookShare", &AdManager::FacebookShare);
    t.Method("ShowRatePopUp", &AdManager::ShowRatePopUp);
    t.Method("ShowSharePopUp", &AdManager::ShowSharePopUp);
    t.Method("ShowLeaderBoards", &AdManager::ShowLeaderBoards);
    t.Method("ShowAchievements", &AdManager::ShowAchievements);
    t.Method("SubmitScore", &AdManager::SubmitScore);
    t.Method("UnlockAchievements", &AdManager::UnlockAchievements);
    t.Method("ShowMoreGames", &AdManager::ShowMoreGames);
    t.Method("ShowSocialBtns", &AdManager::ShowSocialBtns);
    t.Method("HideSocialBtns", &AdManager::HideSocialBtns);
    t.Method("ShowLCMoreGames", &AdManager::ShowLCMoreGames);
    t.Method("HideLCMoreGames", &AdManager::HideLCMoreGames);
    t.Method("ShowToast", &AdManager::ShowToast);
    // Registered so that the start flow can be taken up again by name, as it must be after the
    // welcome gift.
    t.Method("LoadFirstScene", &AdManager::LoadFirstScene);
    t.Method("GoToPush", &AdManager::GoToPush);
    t.Static("instance", &AdManager::instance);
    t.Method("AnswerPendingVideoForTests", &AdManager::AnswerPendingVideoForTests);
}

}  // namespace vx
