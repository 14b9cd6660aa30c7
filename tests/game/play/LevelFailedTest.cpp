/*
 * Drives the level-failed screen in its real scene: the message it picks, the failure count it
 * keeps, the page ad it asks for, its upgrade hint and its buttons. The tests write class statics
 * such as the selected level and the failure count before the scene loads, because opening the
 * screen already counts a failure. They then call the screen's methods or click its buttons, and
 * step the engine so that a requested scene load or slide takes effect.
 */
#include <gmock/gmock.h>

#include "game/menus/Loading.h"
#include "game/menus/SavedKeys.h"
#include "game/play/LevelFailed.h"
#include "platform/services/ServiceLog.h"
#include "tests/CaseName.h"
#include "tests/game/play/ResultScreenFixture.h"

namespace vx {
namespace {

using testing::ResultScreenFixture;

constexpr const char* kContent = "/Canvas/LFPage/Content";
constexpr const char* kHint = "/Canvas/LFPage/UpgradeHelp";

class LevelFailedTest : public ResultScreenFixture {
  protected:
    // Looks the screen up on each call, so a test that opens the scene several times does not keep
    // a pointer into a scene that is gone.
    LevelFailed* Screen() const { return engine.FindObjectOfType<LevelFailed>(); }
    // Sets the level before the scene loads, so the screen's start-up code already sees it. A
    // failed ASSERT returns from this helper only, not from the test that called it.
    void OpenOnLevel(int level) {
        LevelSelection::selectedLevel = level;
        Open("0_LevelFailed");
        ASSERT_NE(Screen(), nullptr);
    }
    static void Own(std::initializer_list<int> guns) {
        for (int g : guns)
            SavedKeys::Set(SavedKeys::GunUnlocked(g), std::string(SavedKeys::kUnlocked));
    }
};

TEST_F(LevelFailedTest, EachMessageFillsItsSlots) {
    // The texts are compared exactly: the title of message 3 ends in a space, while those of
    // messages 0 and 1 do not.
    const struct {
        int num;
        const char *title, *line1, *line2, *line3;
    } rows[] = {
        {0, "Battle Lost!", "", "Failing is simply the opportunity!\nto begin again.", ""},
        {1, "Battle Lost!", "\nNever Give Up, Try Again!", "", ""},
        {2, "", "", "", "Never Give Up, Try Again!"},
        {3, "Battle Lost! ", "", "Failing is simply the opportunity!\nto begin again.", ""}};
    OpenOnLevel(2);
    LevelFailed* lf = Screen();
    for (const auto& r : rows) {
        // Opening the screen has already filled some slots, and so has the previous row. Clearing
        // all four makes an expected text prove that this call wrote it.
        for (const Ref<Text>* t : {&lf->levelFailedTxt, &lf->levelFailedTxt1, &lf->levelFailedTxt2,
                                   &lf->levelFailedTxt3})
            (*t)->text.clear();
        lf->ShowMessage(r.num);
        SCOPED_TRACE("message " + std::to_string(r.num));
        EXPECT_EQ(lf->num, r.num);
        EXPECT_EQ(lf->levelFailedTxt->text, r.title);
        EXPECT_EQ(lf->levelFailedTxt1->text, r.line1);
        EXPECT_EQ(lf->levelFailedTxt2->text, r.line2);
        EXPECT_EQ(lf->levelFailedTxt3->text, r.line3);
    }
}

TEST_F(LevelFailedTest, TheScreenOpensWithOneOfTheMessagesAndCountsTheFailure) {
    OpenOnLevel(3);
    EXPECT_TRUE(Shown("/Canvas/LFPage"));
    // The test does not fix which message is picked, so it checks only what holds for all four:
    // messages 0, 1 and 3 carry "Battle Lost!" and message 2 carries "Never Give Up".
    EXPECT_GE(Screen()->num, 0);
    EXPECT_LE(Screen()->num, 3);
    const std::string all =
        TextAt(std::string(kContent) + "/Title") + TextAt(std::string(kContent) + "/Message1") +
        TextAt(std::string(kContent) + "/Message2") + TextAt(std::string(kContent) + "/Message3");
    EXPECT_THAT(all, ::testing::AnyOf(::testing::HasSubstr("Battle Lost!"),
                                      ::testing::HasSubstr("Never Give Up")));
    // Opening alone adds the one, without any button press. This needs the static count to be 0
    // when the test begins.
    EXPECT_EQ(LevelFailed::failCount, 1);
}

TEST_F(LevelFailedTest, AsksForThePageAd) {
    // Added before the screen opens, because the ad is requested without any press.
    AdManager* ads = AddAdManager();
    OpenOnLevel(3);
    engine.Step();
    ASSERT_EQ(ads->calls().size(), 1u);
    EXPECT_EQ(ads->calls()[0].page, AdManager::PageType::LF);
    // The request carries level 0 even though level 3 was opened.
    EXPECT_EQ(ads->calls()[0].level, 0);
    EXPECT_EQ(ads->calls()[0].score, 0);
}

// ---------------------------------------------------------------- the upgrade hint

struct HintCase {
    const char* name;
    std::vector<int> owned;  // guns 1 to 5 owned
    int level;
    int failCount;  // before the screen opens
    bool hint;
    bool shareText;  // the hint to unlock gun 1 rather than to upgrade
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// HintCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelFailedHintTest : public LevelFailedTest,
                            public ::testing::WithParamInterface<HintCase> {};

TEST_P(LevelFailedHintTest, NextShowsTheHintOrGoesBack) {
    const HintCase& c = GetParam();
    for (int g : c.owned) Own({g});
    // Opening the screen adds one to this, so a case with 1 here is decided by OnNext at a count
    // of 2.
    LevelFailed::failCount = c.failCount;
    OpenOnLevel(c.level);
    Screen()->OnNext();
    engine.Step();
    if (!c.hint) {
        EXPECT_EQ(engine.activeSceneName(), "0_Loading");
        EXPECT_EQ(Loading::nextlevel, "0_LevelSelection");
        EXPECT_EQ(LevelFailed::failCount, c.failCount + 1) << "kept until a hint shows";
        return;
    }
    EXPECT_EQ(engine.activeSceneName(), "0_LevelFailed");
    EXPECT_TRUE(Shown(kHint));
    EXPECT_FALSE(Shown(kContent));
    EXPECT_EQ(LevelFailed::failCount, 0);
    const std::string text = TextAt(std::string(kHint) + "/Hint");
    if (c.shareText) {
        EXPECT_EQ(text, "Share and unlock the weapon \nto clear the level.");
    } else {
        // The hint is picked at random, so the expected text is looked up with the number the
        // screen drew.
        EXPECT_EQ(text, LevelFailed::UpgradeHint(Screen()->randomNum));
        // Leaves out the first letter so that both "Upgrade" and "upgrade" match.
        EXPECT_THAT(text, ::testing::HasSubstr("pgrade"));
    }
}

// Together the cases mark the borders of the rule. Without gun 1 the unlock hint appears from the
// second failure, whichever other guns are owned. With gun 1 the upgrade hint is absent on level 3
// and present on level 4, and owning all five guns removes it. The fifth failure shows that a
// count above 2 still brings the hint.
INSTANTIATE_TEST_SUITE_P(
    Guns, LevelFailedHintTest,
    ::testing::Values(
        HintCase{"first failure without gun 1", {}, 2, 0, false, false},
        HintCase{"second failure without gun 1 on level 2", {}, 2, 1, true, true},
        HintCase{"second failure with guns 2 to 5 but not 1", {2, 3, 4, 5}, 7, 1, true, true},
        HintCase{"second failure with gun 1 on level 3", {1}, 3, 1, false, false},
        HintCase{"second failure with gun 1 on level 4", {1}, 4, 1, true, false},
        HintCase{"fifth failure with guns 1 to 4 on level 9", {1, 2, 3, 4}, 9, 4, true, false},
        HintCase{"second failure with every gun on level 9", {1, 2, 3, 4, 5}, 9, 1, false, false},
        HintCase{"first failure with gun 1 on level 9", {1}, 9, 0, false, false}),
    test::PrintedName{});

TEST(LevelFailedHints, EveryHintIsTwoLinesAndTheTableRepeatsOne) {
    for (int n = 0; n < 6; ++n)
        EXPECT_THAT(LevelFailed::UpgradeHint(n), ::testing::HasSubstr(" \n")) << n;
    EXPECT_STREQ(LevelFailed::UpgradeHint(1), LevelFailed::UpgradeHint(4));
    EXPECT_STREQ(LevelFailed::UpgradeHint(0), "You need to upgrade your \ngun for accurate shots.");
    // The hints are numbered 0 to 5, so 6 is the first number past the end and gives an empty
    // string.
    EXPECT_STREQ(LevelFailed::UpgradeHint(6), "");
}

// Starting from 0, visit 1 raises the count to 1 and goes back; visit 2 raises it to 2, shows the
// hint and resets it to 0; visits 3 and 4 repeat this.
TEST_F(LevelFailedTest, TheFirstFailureOfARunNeverShowsTheHintAndTheSecondRestartsTheCount) {
    Own({1});
    LevelSelection::selectedLevel = 5;
    for (int visit = 1; visit <= 4; ++visit) {
        Open("0_LevelFailed");
        Screen()->OnNext();
        engine.Step();
        const bool hint = engine.activeSceneName() == "0_LevelFailed";
        EXPECT_EQ(hint, visit % 2 == 0) << "visit " << visit;
    }
}

TEST_F(LevelFailedTest, TheHintSlidesInFromAbove) {
    Own({1});
    LevelFailed::failCount = 1;
    OpenOnLevel(6);
    GameObject* panel = Obj(kHint);
    // Read before OnNext, which moves the panel up to begin its slide. Obj also finds the panel
    // while it is hidden.
    const float restY = panel->transform()->localPosition().y;
    Screen()->OnNext();
    engine.Step();
    EXPECT_GT(panel->transform()->localPosition().y, restY + 300);
    engine.Advance(0.9);
    EXPECT_NEAR(panel->transform()->localPosition().y, restY, 1e-3);
}

TEST_F(LevelFailedTest, TheOtherButtonsLoadTheirScenes) {
    const struct {
        void (LevelFailed::*press)();
        const char* scene;
        // Seconds to wait after the press before the scene is checked; LoadHome is given 0.35 s,
        // the other two need just the next step.
        double after;
    } rows[] = {{&LevelFailed::LoadGunSelection, "0_GunSelection", 0},
                {&LevelFailed::LoadHome, "0_MenuScene", 0.35},
                {&LevelFailed::LoadLoadedLevel, "0_Loading", 0}};
    for (const auto& r : rows)
        EXPECT_EQ(SceneAfterPressing("0_LevelFailed", r.press, r.after), r.scene);
}

TEST_F(LevelFailedTest, MoreGamesAsksTheWebView) {
    AddAdManager();
    OpenOnLevel(2);
    // Drops the requests logged while the screen opened, so that the list taken after the click
    // holds the click's request alone.
    engine.system<ServiceLog>()->TakeNew();
    ASSERT_TRUE(engine.system<UISystem>()->Click(Obj(std::string(kContent) + "/MoreGamesBtn")));
    const auto requests = engine.system<ServiceLog>()->TakeNew();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind + " " + requests[0].detail, "webView more games");
}

}  // namespace
}  // namespace vx
