/*
 * Exercises the recruit page inside the real menu scene: a test loads the menu, presses the menu's
 * button to show the page, then advances time in whole frames and reads saved values, visible
 * objects and recorded requests. The menu has to be loaded first, since showing the page is a
 * click on a button of that scene. Timed effects are checked just before and just after they fall
 * due, and the share and video rewards run as tables of cases.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/social/RrecruitFriends.h"
#include "tests/CaseName.h"
#include "tests/game/social/SocialFixture.h"

namespace vx::testing {
namespace {

// The recruit page as the menu's Recruit button shows it.
class RrecruitFriendsTest : public SocialFixture {
  protected:
    void Show() { ASSERT_TRUE(Click(std::string(kMenuSet) + "/RecruitBtn")); }
    std::string At_(const char* child) const { return std::string(kRecruit) + "/" + child; }
    RrecruitFriends* page() { return Get<RrecruitFriends>(kRecruit); }
};

TEST_F(RrecruitFriendsTest, TheMenusButtonSwapsTheMenuForThePage) {
    OpenMenu();
    EXPECT_FALSE(Shown(kRecruit));
    Show();
    EXPECT_TRUE(Shown(kRecruit));
    EXPECT_FALSE(Shown("/Canvas/MenuPage"));
    EXPECT_TRUE(Shown("/StoreCharacter"));
}

TEST_F(RrecruitFriendsTest, TheCloseButtonPopsInThreeSecondsAfterTheFirstShowingOnly) {
    OpenMenu();
    Show();
    // 177 frames are still short of three seconds (180 frames); the next 6 bring the total to 183.
    Wait(2.95);
    EXPECT_FALSE(Shown(At_("CloseBtn")));
    Wait(0.1);
    ASSERT_TRUE(Shown(At_("CloseBtn")));
    Wait(0.6);
    EXPECT_NEAR(At(At_("CloseBtn"))->transform()->localScale().x, 1, 1e-4);
    ASSERT_TRUE(Click(At_("CloseBtn")));
    EXPECT_FALSE(Shown(kRecruit));
    EXPECT_TRUE(Shown("/Canvas/MenuPage"));
    EXPECT_FALSE(Shown("/StoreCharacter"));
    // No wait follows this second showing, so the button has to be visible already.
    Show();
    EXPECT_TRUE(Shown(At_("CloseBtn"))) << "it stays for as long as the page lives";
}

// One share button with the saved count it pays into; before and after are that count's values
// around the payment.
struct ShareCase {
    const char* name;
    const char* button;
    const char* doneButton;
    const char* key;
    int before;
    int presses;
    int after;
};
void PrintTo(const ShareCase& c, std::ostream* os) {
    *os << c.name;
}

class RrecruitFriendsShareTest : public RrecruitFriendsTest,
                                 public ::testing::WithParamInterface<ShareCase> {};

TEST_P(RrecruitFriendsShareTest, PaysTwoSecondsAfterEachPressAndShowsTheDoneButton) {
    const ShareCase& c = GetParam();
    prefs().SetInt(c.key, c.before);
    OpenMenu();
    Show();
    // The button stays pressable until the payment, so each press earns its own reward: two
    // presses on 3 give 3 + 2 + 2 = 7.
    for (int i = 0; i < c.presses; ++i) ASSERT_TRUE(Click(At_(c.button)));
    Wait(1.95);
    EXPECT_EQ(prefs().GetInt(c.key), c.before);
    EXPECT_TRUE(Shown(At_(c.button)));
    Wait(0.1);
    EXPECT_EQ(prefs().GetInt(c.key), c.after);
    EXPECT_FALSE(Shown(At_(c.button)));
    EXPECT_TRUE(Shown(At_(c.doneButton)));
}

// One press is worth 2 energies or 1000 money. INT_MAX - 999 plus 1000 would be one past the
// largest int, so the sum has to stop at INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Cases, RrecruitFriendsShareTest,
    ::testing::Values(
        ShareCase{"Messenger", "WhatsappBtn", "WhatsappSharedBtn", "NoOfEnergies", 3, 1, 5},
        ShareCase{"MessengerTwice", "WhatsappBtn", "WhatsappSharedBtn", "NoOfEnergies", 3, 2, 7},
        ShareCase{"Social", "FacebookBtn", "FacebookSharedBtn", "totalMoney", 50, 1, 1050},
        ShareCase{"SocialAtTheTop", "FacebookBtn", "FacebookSharedBtn", "totalMoney", INT_MAX - 999,
                  1, INT_MAX}),
    vx::test::PrintedName());

TEST_F(RrecruitFriendsTest, TheSocialShareGoesToTheAdManagersHook) {
    OpenMenu();
    Show();
    ASSERT_TRUE(Click(At_("FacebookBtn")));
    const auto hooks = Requests("ad");
    EXPECT_EQ(hooks.back(), "FacebookShare coins=0");
}

TEST_F(RrecruitFriendsTest, AShareStillPaysWhenThePageClosedBeforeTheReward) {
    OpenMenu();
    Show();
    ASSERT_TRUE(Click(At_("WhatsappBtn")));
    // Called directly because the button itself appears only after three seconds, later than the
    // two-second reward.
    page()->CloseBtnClicked();
    Wait(2.1);
    EXPECT_EQ(prefs().GetInt("NoOfEnergies"), 2);
}

struct VideoCase {
    const char* name;
    bool watched;
    int paid;
};
void PrintTo(const VideoCase& c, std::ostream* os) {
    *os << c.name;
}

class RrecruitFriendsVideoTest : public RrecruitFriendsTest,
                                 public ::testing::WithParamInterface<VideoCase> {};

TEST_P(RrecruitFriendsVideoTest, AWatchedVideoPaysFiveHundredAndAnythingElseNothing) {
    const VideoCase& c = GetParam();
    OpenMenu();
    Show();
    ASSERT_TRUE(Click(At_("WatchVideoBtn")));
    ASSERT_TRUE(ads->videoPending());
    // The click only leaves a video waiting; the money depends on the answer given here.
    ads->AnswerPendingVideoForTests(c.watched);
    Wait(1);
    EXPECT_EQ(Money(), c.paid);
}

INSTANTIATE_TEST_SUITE_P(Cases, RrecruitFriendsVideoTest,
                         ::testing::Values(VideoCase{"Watched", true, 500},
                                           VideoCase{"Skipped", false, 0}),
                         vx::test::PrintedName());

TEST_F(RrecruitFriendsTest, WithoutAnAdManagerTheVideoButtonDoesNothing) {
    OpenMenu(false);
    Show();
    ASSERT_TRUE(Click(At_("WatchVideoBtn")));
    Wait(1);
    EXPECT_EQ(Money(), 0);
    // An empty list passes too; only a request that mentions a reward video fails.
    for (const std::string& r : Requests("ad"))
        EXPECT_EQ(r.find("reward video"), std::string::npos);
}

TEST_F(RrecruitFriendsTest, TheMessengerShareStateIsKeptAsItIs) {
    prefs().SetString("whatsappshare", "false");
    OpenMenu();
    Show();
    EXPECT_EQ(prefs().GetString("whatsappshare"), "false");
    Load("0_MenuScene");
    // Removed after the reload and before the showing, so the last check tells whether showing the
    // page creates the key.
    prefs().DeleteKey("whatsappshare");
    Show();
    EXPECT_FALSE(prefs().HasKey("whatsappshare"));
}

}  // namespace
}  // namespace vx::testing
