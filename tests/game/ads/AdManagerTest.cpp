/*
 * Runs the start scene 0_Splash in an Engine and checks when and how the ad manager hands over to
 * 0_MenuScene. The menu opens when the menu ad's picture arrives or, failing that, after eight
 * seconds, and a showing welcome gift page holds it back until the claim. Other tests cover coin
 * payments, reward videos, rate and share offers, and calls whose target page is absent. Tests
 * call Build first, then set canned answers, then Start, and move time on with Step at 60 steps a
 * second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdManager.h"
#include "game/ads/CallbacksController.h"
#include "game/ads/MenuAdPage.h"
#include "game/menus/SavedKeys.h"
#include "game/rewards/WelcomeGiftPage.h"
#include "game/social/RatePage.h"
#include "game/social/SharePage.h"
#include "platform/core/Core.h"
#include "platform/core/Preferences.h"
#include "platform/core/Settings.h"
#include "platform/services/CoinsPopUp.h"
#include "platform/services/OfflineGameServices.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"
#include "platform/services/WebClient.h"
#include "tests/platform/services/LoopbackServer.h"
#include "tests/platform/services/TestPictures.h"

namespace vx {
namespace {

constexpr const char* kStore = "https://config.test/";
// Canned answers are looked up by address, so this must match what AdManager builds from kStore
// for its category; MenuAdUrlFollowsTheCategory checks the same path for Action.
const std::string kMenuAdDoc = "https://config.test/marlowfen/categoryxmls/Action.xml";
const std::string kMenuAdPicture = "https://cdn.test/menuad.png";

// The game's start scene on the real content, with the configuration store answered from
// canned documents when a test goes online.
class AdManagerTest : public ::testing::Test {
  protected:
    // Call this before any other helper, since they all use `engine`. The gift key is stored
    // before Start, so the start scene already finds it when it loads; with laterLaunch false the
    // key is absent and the run counts as a first launch.
    void Build(bool online, bool laterLaunch = true) {
        EngineConfig cfg;
        if (online)
            cfg.settingsOverrides = {{"configBaseUrl", kStore},
                                     {"configCommonFolder", "common"},
                                     {"networkReachability", "carrier"}};
        engine = std::make_unique<Engine>(cfg);
        if (laterLaunch) SavedKeys::Set(SavedKeys::IsGotWelcomeGift, "true");
    }
    // The document names the picture's address, so two requests follow one another. pictureFrames
    // holds back the second answer, which lets a test choose the frame at which the picture
    // arrives: 3 * 60 means about three seconds.
    void CannedMenuAd(int pictureFrames) {
        auto& web = Services::Of(*engine).web();
        web.SetCannedAnswer(kMenuAdDoc, WebClient::CannedAnswer::Ok(
                                            "<games><common mimg=\"" + kMenuAdPicture +
                                            "\" linkto=\"https://promo.test/game\"/></games>"));
        web.SetCannedAnswer(kMenuAdPicture, WebClient::CannedAnswer::Ok(
                                                EncodePng(2, 2, Gradient(2, 2)), pictureFrames));
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return.
    void Start() { ASSERT_TRUE(engine->LoadSceneNow("0_Splash")); }
    std::string Scene() const { return engine->activeSceneName(); }
    // Counts loads over the whole run, not just the current scene, so a second load of the menu
    // shows up even when the scene name stays the same.
    int MenuLoads() const {
        int n = 0;
        for (const auto& s : engine->sceneLoads()) n += s == "0_MenuScene";
        return n;
    }
    // Null once the start scene has been replaced, because the overlay goes with its canvas.
    GameObject* LoadingOverlay() const { return engine->Find("/Canvas/Loading"); }

    std::unique_ptr<Engine> engine;
};

TEST_F(AdManagerTest, OfflineLaterLaunchOpensTheMenuAfterEightSeconds) {
    Build(false);
    Start();
    AdManager* ads = AdManager::instance.get();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->gameObject()->name, "AdManager");
    engine->Step(1);
    ASSERT_NE(LoadingOverlay(), nullptr);
    EXPECT_TRUE(LoadingOverlay()->activeSelf());
    // 1 + 478 = 479 steps are just short of the 480 that make eight seconds; the two steps after
    // that take the run past the limit and leave one frame for the scene change.
    engine->Step(8 * 60 - 2);
    EXPECT_EQ(Scene(), "0_Splash");
    engine->Step(2);
    EXPECT_EQ(Scene(), "0_MenuScene");
    EXPECT_TRUE(ads->IsMenuLoaded);
    // The ad manager and its companions outlive the start scene; its overlay did not.
    EXPECT_EQ(AdManager::instance.get(), ads);
    EXPECT_TRUE(CallbacksController::instance);
    EXPECT_EQ(LoadingOverlay(), nullptr);
    EXPECT_FALSE(ads->IsMenuAdOpened);
    // Twenty more seconds would expose a wait that had been left running and loaded the menu
    // again.
    engine->Step(20 * 60);
    EXPECT_EQ(MenuLoads(), 1);
}

TEST_F(AdManagerTest, FirstLaunchWithoutAWelcomePageGoesOnToTheMenuAndStoresNoGiftKey) {
    Build(false, false);
    Start();
    // Cleared after the scene has loaded but before the first step, which is when the ad manager
    // looks for the page.
    WelcomeGiftPage::instance = {};  // a start scene without the page
    engine->Step(8 * 60 + 1);
    EXPECT_EQ(Scene(), "0_MenuScene");
    EXPECT_FALSE(SavedKeys::Has("IsGotWelcomeGift"));
    const auto& lines = engine->log().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "AdManager: WelcomeGiftPage.Open skipped: not in this scene or build"),
              lines.end());
}

// With the page showing, the eight-second wait has not begun: the overlay is hidden and
// waitingForMenu is false. The claim starts both, so the eight seconds count from the click and
// not from the scene load.
TEST_F(AdManagerTest, FirstLaunchOpensTheWelcomeGiftAndTheMenuOnlyAfterItsClaim) {
    Build(false, false);
    Start();
    engine->Step();
    ASSERT_TRUE(WelcomeGiftPage::IsShowing());
    GameObject* loading = AdManager::instance->Loading.get();
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_FALSE(AdManager::instance->waitingForMenu());
    // Far longer than the eight-second wait, to show that time alone does not open the menu here.
    engine->Step(20 * 60);
    EXPECT_EQ(Scene(), "0_Splash");
    WelcomeGiftPage::instance->claimBtnClick();
    EXPECT_TRUE(AdManager::instance->waitingForMenu());
    EXPECT_TRUE(loading->activeSelf());
    engine->Step(8 * 60 + 1);
    EXPECT_EQ(Scene(), "0_MenuScene");
    // Nothing was stored under totalMoney before, so the balance equals the reward exactly; a
    // reward paid twice would fail here.
    EXPECT_EQ(SavedKeys::Get(SavedKeys::totalMoney), AdManager::instance->WelcomeGiftReward);
    EXPECT_EQ(MenuLoads(), 1);
}

// The field keeps the count read at launch while the stored key moves on by one, so a stored 4
// gives a SessionCount of 4 and a new stored value of 5.
TEST_F(AdManagerTest, SessionCountGrowsByOnePerLaunch) {
    Build(false);
    SavedKeys::Set(SavedKeys::SessionCount, 4);
    Start();
    engine->Step(1);
    EXPECT_EQ(AdManager::instance->SessionCount, 4);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::SessionCount), 5);
    // INT_MAX is the edge value: one more would overflow an int, so the stored count has to stay
    // as it is across the second load of the start scene.
    SavedKeys::Set(SavedKeys::SessionCount, INT_MAX);
    AdManager* first = AdManager::instance.get();
    CallbacksController* callbacks = CallbacksController::instance.get();
    ASSERT_TRUE(engine->LoadSceneNow("0_Splash"));  // a second copy goes, the first stays
    engine->Step(2);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::SessionCount), INT_MAX);
    EXPECT_EQ(AdManager::instance.get(), first);
    EXPECT_EQ(CallbacksController::instance.get(), callbacks);
    EXPECT_EQ(engine->FindObjectsOfType<AdManager>().size(), 1u);
}

TEST_F(AdManagerTest, TheMenuAdPictureOpensTheMenuEarlyAndTheFallbackDoesNothing) {
    Build(true);
    CannedMenuAd(3 * 60);
    Start();
    // The picture is due after 180 frames, and the menu is expected by step 182, long before the
    // 480 steps of the fallback wait.
    engine->Step(3 * 60 + 2);
    EXPECT_EQ(Scene(), "0_MenuScene");
    AdManager* ads = AdManager::instance.get();
    ASSERT_TRUE(ads->menuAdImg);
    // The picture came before the page existed: the page shows it once it opens.
    ASSERT_TRUE(MenuAdPage::instance);
    EXPECT_TRUE(ads->IsMenuAdOpened);
    GameObject* page = MenuAdPage::instance->gameObject();
    EXPECT_FALSE(page->activeSelf());
    // The page waits about a second after being told to open, so it is still inactive when the
    // menu appears and active 61 steps later.
    engine->Step(61);
    EXPECT_TRUE(page->activeSelf());
    EXPECT_EQ(MenuAdPage::instance->shownPicture(), ads->menuAdImg);
    // Runs past the eight-second mark; the fallback must notice that the menu is already loaded
    // and not load it a second time.
    engine->Step(10 * 60);
    EXPECT_EQ(MenuLoads(), 1);
}

// Fetches the document through a real HTTP exchange with a local server instead of a canned
// answer. The engine is built here and not by Build, because the store address is known only once
// the server has started.
TEST_F(AdManagerTest, DocumentsFromTheStoreOverTheNetworkOpenTheMenuEarly) {
    LoopbackServer server(8, 10);
    server.Serve("/marlowfen/categoryxmls/Action.xml", 200,
                 "<games><common mimg=\"" + kMenuAdPicture + "\"/></games>", "text/xml");
    ASSERT_TRUE(server.Start());
    EngineConfig cfg;
    cfg.settingsOverrides = {{"configBaseUrl", server.Url("/")},
                             {"configCommonFolder", "common"},
                             {"networkReachability", "wifi"}};
    engine = std::make_unique<Engine>(cfg);
    SavedKeys::Set(SavedKeys::IsGotWelcomeGift, "true");
    // The picture itself is canned: network pictures are fetched from https:// addresses only.
    Services::Of(*engine).web().SetCannedAnswer(
        kMenuAdPicture, WebClient::CannedAnswer::Ok(EncodePng(2, 2, Gradient(2, 2))));
    Start();
    // Steps run much faster than real time, so each pass first gives the network a chance to
    // deliver. The limit of 420 steps is seven seconds of engine time, below the eight-second
    // fallback, so reaching the menu in this loop must be due to the picture.
    for (int i = 0; i < 7 * 60 && Scene() != "0_MenuScene"; ++i) {
        Services::Of(*engine).web().WaitForActivity(20);
        engine->Step();
    }
    EXPECT_EQ(Scene(), "0_MenuScene");
    EXPECT_LT(engine->unscaledTime(), 7.0);
    EXPECT_TRUE(AdManager::instance->IsMenuAdOpened);
}

TEST_F(AdManagerTest, AFirstLaunchOnlineWithoutAWelcomePageOpensTheMenuWhenThePictureArrives) {
    Build(true, false);
    CannedMenuAd(60);
    Start();
    WelcomeGiftPage::instance = {};
    // With no page to wait for, the first launch behaves like a later one: the picture is due
    // after 60 frames and the menu follows by step 62.
    engine->Step(62);
    EXPECT_EQ(Scene(), "0_MenuScene");
    EXPECT_FALSE(SavedKeys::Has("IsGotWelcomeGift"));
}

TEST_F(AdManagerTest, TheMenuAdPictureWaitsForTheWelcomeGiftAndTheClaimOpensTheMenuAtOnce) {
    Build(true, false);
    CannedMenuAd(60);
    Start();
    // Three seconds are well past the picture's 60 frames but short of the eight-second wait, so
    // the scene stays put because of the page.
    engine->Step(3 * 60);
    // The picture has arrived, but the reader leaves the menu to the page that is showing.
    ASSERT_TRUE(AdManager::instance->menuAdImg);
    EXPECT_TRUE(WelcomeGiftPage::IsShowing());
    EXPECT_EQ(Scene(), "0_Splash");
    WelcomeGiftPage::instance->claimBtnClick();
    // Two steps are enough because the picture is already there; offline, the same click starts
    // the full eight-second wait.
    engine->Step(2);
    EXPECT_EQ(Scene(), "0_MenuScene");
    EXPECT_TRUE(AdManager::instance->IsMenuAdOpened);
    engine->Step(10 * 60);
    EXPECT_EQ(MenuLoads(), 1);
}

TEST_F(AdManagerTest, ACoinVideoPaysThroughTheCallbacksWhenWatchedToTheEnd) {
    for (const char* video : {"completes", "skips"}) {
        EngineConfig cfg;
        cfg.settingsOverrides = {{"adRewardVideo", video}, {"adRewardVideoFrames", 2}};
        // The old engine must be gone before the next one is built. The assignment below would
        // otherwise construct the new engine while the old one still lives, and SavedKeys and the
        // `instance` pointers are reached without naming an engine.
        engine.reset();
        engine = std::make_unique<Engine>(cfg);
        SavedKeys::Set(SavedKeys::IsGotWelcomeGift, "true");
        Start();
        AdManager::instance->ShowRewardVideo(200, AdManager::RewardType::Coins);
        // Four steps outlast the two-frame video, so its answer has come back by the time the
        // balance is read.
        engine->Step(4);
        const bool watched = std::string(video) == "completes";
        EXPECT_EQ(SavedKeys::Get(SavedKeys::totalMoney), watched ? 200 : 0) << video;
        EXPECT_EQ(Services::Of(*engine).coinsPopUp().isOpen(), watched) << video;
    }
}

TEST_F(AdManagerTest, CallsToPagesThisBuildLacksAreSkippedAndLogged) {
    Build(false);
    Start();
    AdManager::instance->ShowRatePopUp();
    AdManager::instance->ShowLeaderBoards();
    const auto& lines = engine->log().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "AdManager: RatePage.Open skipped: not in this scene or build"),
              lines.end());
    // The leaderboard goes to the game services instead.
    const auto& all = engine->system<ServiceLog>()->All();
    EXPECT_NE(std::find_if(all.begin(), all.end(),
                           [](const auto& r) {
                               return r.kind == "gameServices" && r.detail == "show leaderboard";
                           }),
              all.end());
}

// These calls are made in the start scene, which has none of their targets. Comparing the whole
// list fixes the wording, the order and the count: one line for each call, with the score or level
// included where there is one.
TEST_F(AdManagerTest, EachSocialCallWithoutItsTargetIsSkippedWithOneLine) {
    Build(false);
    Start();
    AdManager* ads = AdManager::instance.get();
    ads->ShowRatePopUp();
    ads->ShowSharePopUp();
    ads->SubmitScore(250);
    ads->UnlockAchievements(8);
    std::vector<std::string> skips;
    for (const auto& l : engine->log().Lines())
        if (l.find("skipped: not in this scene or build") != std::string::npos) skips.push_back(l);
    EXPECT_EQ(skips,
              (std::vector<std::string>{
                  "AdManager: RatePage.Open skipped: not in this scene or build",
                  "AdManager: SharePage.Open skipped: not in this scene or build",
                  "AdManager: PlayServicesController.SubmitScore 250 skipped: not in this scene or "
                  "build",
                  "AdManager: PlayServicesController.CheckAchievement 8 skipped: not in this scene "
                  "or build"}));
}

TEST_F(AdManagerTest, InTheMenuTheSocialCallsReachThePagesAndTheGameServices) {
    Build(false);
    // Installed before Start so that the scenes find this service from the beginning; the
    // reference lets the test script the sign-in and read back the scores and achievements.
    auto& games = Services::Of(*engine).Install<OfflineGameServices>();
    games.ScriptSignIn(true);
    engine->settings().Set("gameServicesLeaderboardId", "board");
    engine->settings().Set("gameServicesAchievementIds", "a0,a1");
    Start();
    engine->Step(8 * 60 + 2);
    ASSERT_EQ(Scene(), "0_MenuScene");
    engine->Step(60);  // the menu's automatic sign-in
    ASSERT_TRUE(games.IsAuthenticated());
    AdManager* ads = AdManager::instance.get();
    ads->ShowRatePopUp();
    ASSERT_TRUE(RatePage::instance);
    EXPECT_TRUE(RatePage::instance->gameObject()->activeSelf());
    ads->ShowSharePopUp();
    ASSERT_TRUE(SharePage::instance);
    EXPECT_TRUE(SharePage::instance->gameObject()->activeSelf());
    ads->SubmitScore(250);
    // Level 8 stands second in the menu's list, so it unlocks the second configured id, a1. Level
    // 3 has no entry and must leave no trace, which is why progress holds one record afterwards.
    ads->UnlockAchievements(8);  // the second level of the menu's list
    ads->UnlockAchievements(3);  // not listed
    ads->ShowLeaderBoards();
    engine->Step(2);
    ASSERT_EQ(games.scores().size(), 1u);
    EXPECT_EQ(games.scores()[0].score, 250);
    EXPECT_EQ(games.scores()[0].leaderboardId, "board");
    EXPECT_TRUE(games.IsUnlocked("a1"));
    EXPECT_EQ(games.progress().size(), 1u);
    for (const auto& l : engine->log().Lines())
        EXPECT_EQ(l.find("skipped: not in this scene or build"), std::string::npos) << l;
}

TEST_F(AdManagerTest, TheMenuAdShowsAtMostOncePerRun) {
    Build(true);
    CannedMenuAd(1);
    Start();
    engine->Step(5);
    ASSERT_EQ(Scene(), "0_MenuScene");
    // Time enough for the page to open after its one-second wait, so the Close below ends a real
    // showing.
    engine->Step(2 * 60);
    MenuAdPage::instance->Close();
    ASSERT_TRUE(engine->LoadSceneNow("0_SelectMode"));
    ASSERT_TRUE(engine->LoadSceneNow("0_MenuScene"));
    // Coming back builds the menu scene again with a new page. Three seconds exceed the one-second
    // opening wait, so a page that is still inactive was not asked to open.
    engine->Step(3 * 60);
    EXPECT_FALSE(MenuAdPage::instance->gameObject()->activeSelf());
}

TEST_F(AdManagerTest, WithoutTheMenuAdSwitchedOnThePageStaysShut) {
    Build(true);
    CannedMenuAd(1);
    Start();
    // Entry 0 of AdInPages switches the menu ad. It is cleared after the scene load, which creates
    // the ad manager, and before the first step, so it is in place when the picture arrives.
    AdManager::instance->AdInPages[0] = 0;
    // 185 steps are fewer than the 480 of the fallback, so the picture still opens the menu early;
    // the switch affects the page and not the scene change.
    engine->Step(5 + 3 * 60);
    ASSERT_EQ(Scene(), "0_MenuScene");
    EXPECT_FALSE(AdManager::instance->IsMenuAdOpened);
    EXPECT_FALSE(MenuAdPage::instance->gameObject()->activeSelf());
}

struct CoinCase {
    const char* name;
    int balance;
    int coins;
    AdManager::RewardType type;
    int expected;
    bool popUp;
};

void PrintTo(const CoinCase& c, std::ostream* os) {
    *os << c.name;
}

// AdManagerTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class AddCoinsTest : public AdManagerTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(AddCoinsTest, StoresTheSumAndTellsThePlayerUnlessAGiftOrRepeat) {
    const CoinCase& c = GetParam();
    Build(false);
    Start();
    SavedKeys::Set(SavedKeys::totalMoney, c.balance);
    // No step follows: the balance and the pop-up must both be settled when AddCoins returns.
    CallbacksController::instance->AddCoins(c.coins, AdManager::RewardDescType::Rating, c.type);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::totalMoney), c.expected);
    EXPECT_EQ(Services::Of(*engine).coinsPopUp().isOpen(), c.popUp);
}

// The last two rows test the limits of the balance. INT_MAX - 10 plus 100 would overflow and stays
// at INT_MAX, while 5 - 100 = -95 is stored as 0; both still show the pop-up, since that depends
// on the reward type and not on the amount.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddCoinsTest,
    ::testing::Values(
        CoinCase{"Coins", 100, 250, AdManager::RewardType::Coins, 350, true},
        CoinCase{"WelcomeGift", 0, 500, AdManager::RewardType::WelcomeGift, 500, false},
        CoinCase{"WatchVideoAgain", 10, 5, AdManager::RewardType::WatchVideoAgain, 15, false},
        CoinCase{"SaturatesAtTheLargestBalance", INT_MAX - 10, 100, AdManager::RewardType::Coins,
                 INT_MAX, true},
        CoinCase{"NeverBelowZero", 5, -100, AdManager::RewardType::Coins, 0, true}),
    [](const ::testing::TestParamInfo<CoinCase>& i) { return std::string(i.param.name); });

TEST_F(AdManagerTest, DelayedCoinsArriveAfterTheWaitWithThePopUp) {
    Build(false);
    Start();
    AdManager::instance->AddCoinsWithDelay(2, 300, AdManager::RewardDescType::Sharing);
    // Two seconds are 120 steps: nothing may be paid after 119, and the coins must be there after
    // 121.
    engine->Step(119);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::totalMoney), 0);
    engine->Step(2);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::totalMoney), 300);
    EXPECT_TRUE(Services::Of(*engine).coinsPopUp().isOpen());
}

// Walks one ad manager through the conditions in turn, each step relying on the keys stored before
// it. Level 3 is in both lists and rating goes first; once IsRated is stored, the same level
// offers sharing. Level 4 is listed for sharing alone, so IsFBShared closes it, and level 5 is in
// neither list.
TEST_F(AdManagerTest, RateAndShareOffersNeedTheNetworkAndAnOpenOffer) {
    Build(false);
    Start();
    AdManager* ads = AdManager::instance.get();
    ads->RatingPopInLevels = {3};
    ads->SharingPopInLevels = {3, 4};
    EXPECT_FALSE(ads->CheckAndDisplayPopUp(3));  // offline
    Services::Of(*engine).web().SetReachability(WebClient::Reachability::ViaLocalAreaNetwork);
    EXPECT_TRUE(ads->CheckAndDisplayPopUp(3));
    // The offer is scheduled and not shown at once, so the test looks for the pending call by its
    // method name.
    EXPECT_TRUE(ads->IsInvoking("ShowRatePopUp"));
    SavedKeys::Set(SavedKeys::IsRated, "true");
    EXPECT_TRUE(ads->CheckAndDisplayPopUp(3));
    EXPECT_TRUE(ads->IsInvoking("ShowSharePopUp"));
    SavedKeys::Set(SavedKeys::IsFBShared, "true");
    EXPECT_FALSE(ads->CheckAndDisplayPopUp(4));
    EXPECT_FALSE(ads->CheckAndDisplayPopUp(5));
}

TEST_F(AdManagerTest, MenuAdUrlFollowsTheCategory) {
    using C = AdManager::GameCategory;
    // The base address works with or without its closing slash, and so does the common folder.
    // Action and Other ignore that folder, while Tapping is looked up inside it.
    EXPECT_EQ(AdManager::MenuAdDocumentUrl(C::Action, "https://s.test", "common"),
              "https://s.test/marlowfen/categoryxmls/Action.xml");
    EXPECT_EQ(AdManager::MenuAdDocumentUrl(C::Other, "https://s.test/", "common"),
              "https://s.test/marlowfen/categoryxmls/Innovative.xml");
    EXPECT_EQ(AdManager::MenuAdDocumentUrl(C::Tapping, "https://s.test/", "common/"),
              "https://s.test/common/Tapping.xml");
    // A category outside the enum or an empty base gives an empty address instead of a partly
    // built one.
    EXPECT_EQ(AdManager::MenuAdDocumentUrl(static_cast<C>(9), "https://s.test/", "common"), "");
    EXPECT_EQ(AdManager::MenuAdDocumentUrl(C::Action, "", "common"), "");
    EXPECT_EQ(AdManager::CommonDocumentUrl("https://s.test", "common"),
              "https://s.test/common/allcomman.xml");
}

TEST_F(AdManagerTest, TheTestSeamAnswersThePendingVideoOnceAndTheServiceThenAnswersNothing) {
    Build(false);
    Start();
    AdManager* ads = AdManager::instance.get();
    ASSERT_NE(ads, nullptr);
    std::vector<bool> answers;
    ads->ShowRewardVideoWithCallback([&](bool watched) { answers.push_back(watched); });
    EXPECT_TRUE(ads->videoPending());
    ads->AnswerPendingVideoForTests(true);
    ads->AnswerPendingVideoForTests(true);
    // Gives the video service a second to send its own answer, which must not reach the callback
    // again.
    engine->Step(60);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(ads->videoPending());
    // A new request replaces one not yet answered.
    ads->ShowRewardVideoWithCallback([&](bool) { answers.push_back(false); });
    // The first callback would add false if it were called; the final list holds two true values,
    // so the replaced request is dropped without an answer.
    ads->ShowRewardVideoWithCallback([&](bool watched) { answers.push_back(watched); });
    ads->AnswerPendingVideoForTests(true);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace vx
