/*
 * Starts the engine from the splash scene and drives the welcome gift page through its buttons and
 * handlers, then checks the money, the stored key, the log and the arrival at the menu. A launch
 * is a fresh engine on the test's own store file, so whatever the next launch knows has come
 * through that file. Launch has to run before the other helpers, because they read through the
 * engine it creates. The cases cover claiming, closing, quitting, the two links and a run that has
 * lost its ad manager.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdManager.h"
#include "game/menus/SavedKeys.h"
#include "game/rewards/WelcomeGiftPage.h"
#include "platform/core/Core.h"
#include "platform/core/Preferences.h"
#include "platform/services/Application.h"
#include "platform/services/CoinsPopUp.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPage = "/WelcomeGiftCanvas/WelcomeGiftPage";
const std::string kClaim = std::string(kPage) + "/PopUp/ClaimBtn";

// Launches of the game from its start scene, one after another on one store file, offline.
class WelcomeGiftPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep stores of parallel runs apart. A parameterised
        // test's name contains a slash, such as ".../terms", so the path can be nested and needs
        // create_directories.
        dir_ = fs::path(::testing::TempDir()) /
               ("vx-welcome-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The engine goes first, so that the store file is out of use when its directory is
        // removed. The error_code overload keeps a failed removal from throwing out of the
        // teardown.
        engine.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Launch(nlohmann::json settings = nlohmann::json::object()) {
        // Without this reset the new engine would be built before the assignment destroys the old
        // one, and two engines would work on the same store file.
        engine.reset();
        EngineConfig cfg;
        cfg.prefsPath = (dir_ / "prefs.db").string();
        // The store has to be a real file, or nothing would carry over from one launch to the
        // next.
        cfg.prefsInMemory = false;
        cfg.settingsOverrides = std::move(settings);
        engine = std::make_unique<Engine>(cfg);
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(engine->LoadSceneNow("0_Splash"));
        engine->Step();
    }
    bool Click(const std::string& path) {
        return engine->system<UISystem>()->Click(engine->Find(path));
    }
    // Steps until the menu is open, at most `seconds`; whether it opened.
    bool MenuWithin(double seconds) {
        // Counts 60 steps to a second, so 20 seconds are at most 1200 steps. The scene is checked
        // before each step, so no step runs once the menu is open.
        for (int i = 0; i < static_cast<int>(seconds * 60) && Scene() != "0_MenuScene"; ++i)
            engine->Step();
        return Scene() == "0_MenuScene";
    }
    std::string Scene() const { return engine->activeSceneName(); }
    int Money() const { return SavedKeys::Get(SavedKeys::totalMoney); }
    std::vector<std::string> Requests(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& r : engine->system<ServiceLog>()->All())
            if (r.kind == kind) out.push_back(r.detail);
        return out;
    }
    // Compares whole lines, so the expected text has to match the logged line exactly.
    bool Logged(const std::string& line) const {
        const auto& lines = engine->log().Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    fs::path dir_;
    std::unique_ptr<Engine> engine;
};

TEST_F(WelcomeGiftPageTest, TheFirstLaunchShowsTheGiftAndTheClaimPaysOnceAndOpensTheMenu) {
    Launch();
    ASSERT_TRUE(WelcomeGiftPage::IsShowing());
    EXPECT_FALSE(SavedKeys::Has("IsGotWelcomeGift"));
    // The page waits for the player: no menu while it shows.
    EXPECT_FALSE(MenuWithin(20));
    // Here the tap comes after the slide time; the second-launch test taps without this wait.
    engine->Advance(WelcomeGiftPage::kSlideTime);
    ASSERT_TRUE(Click(kClaim));
    EXPECT_FALSE(Click(kClaim)) << "the page is gone after the first tap";
    // Calls the handler directly, past the hidden button, to show that a repeated claim is refused
    // by the page itself: the money stays at 500 and does not become 1000.
    WelcomeGiftPage::instance->claimBtnClick();
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::IsGotWelcomeGift), "true");
    ASSERT_TRUE(WelcomeGiftPage::instance->ClaimBtn);
    EXPECT_FALSE(WelcomeGiftPage::instance->ClaimBtn->interactable);
    EXPECT_FALSE(WelcomeGiftPage::IsShowing());
    // A welcome gift tells nobody in the coins pop-up; the consent goes to the ad service.
    EXPECT_FALSE(Services::Of(*engine).coinsPopUp().isOpen());
    const auto ads = Requests("ad");
    // Exactly one consent, although the claim handler has run twice by now.
    EXPECT_EQ(std::count(ads.begin(), ads.end(), "consent true"), 1);
    // The extra 0.2 seconds give 12 more steps beyond the fallback time, so rounding of the step
    // count cannot fail the test.
    EXPECT_TRUE(MenuWithin(AdManager::kMenuFallbackSeconds + 0.2));
    EXPECT_EQ(Money(), 500);
}

TEST_F(WelcomeGiftPageTest, TheSecondLaunchGoesStraightOnToTheMenu) {
    Launch();
    ASSERT_TRUE(Click(kClaim));
    // This engine learns of the claim only from the store file. The money still being 500 at the
    // end shows that the gift was not paid again.
    Launch();
    EXPECT_FALSE(WelcomeGiftPage::IsShowing());
    EXPECT_TRUE(AdManager::instance->waitingForMenu());
    EXPECT_TRUE(MenuWithin(AdManager::kMenuFallbackSeconds + 0.2));
    EXPECT_EQ(Money(), 500);
}

TEST_F(WelcomeGiftPageTest, AGiftClosedUnclaimedGoesOnToTheMenuAndIsOfferedAtTheNextLaunch) {
    Launch();
    // Closing pays nothing and still lets the game go on to the menu; the gift showing again after
    // the next launch proves that it was not recorded as taken.
    WelcomeGiftPage::instance->Close();
    EXPECT_FALSE(WelcomeGiftPage::IsShowing());
    EXPECT_TRUE(MenuWithin(AdManager::kMenuFallbackSeconds + 0.2));
    EXPECT_EQ(Money(), 0);
    Launch();
    EXPECT_TRUE(WelcomeGiftPage::IsShowing());
}

TEST_F(WelcomeGiftPageTest, QuittingFromTheGiftKeepsItForTheNextLaunch) {
    Launch();
    ASSERT_TRUE(Click(std::string(kPage) + "/PopUp/QuitBtn"));
    // Quitting shows up as a request that can be read back; the process goes on, so the test can
    // launch again.
    EXPECT_TRUE(Services::Of(*engine).application().quitRequested());
    Launch();
    EXPECT_TRUE(WelcomeGiftPage::IsShowing());
}

// One link button with its setting. The name serves both as the test's suffix and as the last part
// of the address.
struct LinkCase {
    const char* name;
    const char* button;
    const char* setting;
    const char* logged;  // when the setting is empty
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LinkCase; failures then print the case's name.
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class WelcomeGiftLinkTest : public WelcomeGiftPageTest,
                            public ::testing::WithParamInterface<LinkCase> {};

TEST_P(WelcomeGiftLinkTest, OpensTheSetPageOrSaysNoneIsSet) {
    const LinkCase& c = GetParam();
    const std::string url = std::string("https://maker.test/") + c.name;
    // The nested braces build a JSON object with one key, because a list of pairs that start with
    // a string becomes an object.
    Launch({{c.setting, url}});
    ASSERT_TRUE(Click(std::string(kPage) + "/PopUp/" + c.button));
    EXPECT_EQ(Requests("url"), std::vector<std::string>{url});
    // The new engine starts with an empty request log, so the address opened above does not count
    // here.
    Launch({{c.setting, ""}});
    ASSERT_TRUE(Click(std::string(kPage) + "/PopUp/" + c.button));
    EXPECT_TRUE(Requests("url").empty());
    EXPECT_TRUE(Logged(c.logged));
    EXPECT_TRUE(WelcomeGiftPage::IsShowing()) << "the links leave the page open";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WelcomeGiftLinkTest,
    ::testing::Values(LinkCase{"terms", "TermsBtn", "termsUrl",
                               "No address is set for the terms of use; nothing opened"},
                      LinkCase{"privacy", "PrivacyBtn", "privacyUrl",
                               "No address is set for the privacy policy; nothing opened"}),
    [](const ::testing::TestParamInfo<LinkCase>& i) { return std::string(i.param.name); });

TEST_F(WelcomeGiftPageTest, WithoutAnAdManagerTheClaimGivesNothingAndKeepsTheGift) {
    Launch();
    engine->Destroy(AdManager::instance->gameObject());
    engine->Step();
    // Makes sure the manager is really gone before the claim is tried.
    ASSERT_FALSE(AdManager::instance);
    // Switched on explicitly, so the claim does not depend on whether the page was still showing
    // after the manager went.
    WelcomeGiftPage::instance->gameObject()->SetActive(true);
    WelcomeGiftPage::instance->claimBtnClick();
    EXPECT_EQ(Money(), 0);
    // Coins and key have to go together: a key stored without the payment would lose the player
    // the gift at the next launch.
    EXPECT_FALSE(SavedKeys::Has("IsGotWelcomeGift")) << "the gift is still to be given";
    EXPECT_TRUE(Logged("WelcomeGiftPage: no ad manager in this run; no welcome coins"));
    EXPECT_TRUE(Logged("WelcomeGiftPage: AdManager.LoadFirstScene skipped: no ad manager"));
}

}  // namespace
}  // namespace vx
