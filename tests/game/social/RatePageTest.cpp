/*
 * Drives the rate page from opening to the final button and checks the stars, the store link, the
 * delayed reward and the success callbacks. A star press lights the row and decides between the
 * store button and the thank-you button. Both of these store the player as rated and hide the
 * page, but only the store button opens the link and pays coins, about two seconds later. The
 * reward and the text come from the ad manager, so most tests set them there before the page
 * opens.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/social/RatePage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/CaseName.h"
#include "tests/game/social/SocialFixture.h"

namespace vx::testing {
namespace {

class RatePageTest : public SocialFixture {
  protected:
    void SetUp() override {
        engine.settings().Set("packageId", "com.example.game");
        OpenMenu();
    }
    RatePage* page() { return RatePage::instance.get(); }
    std::string Star(int n) { return std::string(kRate) + "/PopUp/Stars/Star" + std::to_string(n); }
    // Counts the visible fills by adding up booleans; it does not tell which stars are lit.
    int Lit() {
        int n = 0;
        for (int i = 1; i <= 5; ++i) n += Shown(Star(i) + "/Fill");
        return n;
    }
    bool RateShown() { return Shown(std::string(kRate) + "/PopUp/RateBtn"); }
    bool ThanksShown() { return Shown(std::string(kRate) + "/PopUp/ThankYouBtn"); }
};

TEST_F(RatePageTest, HiddenFromCreationAndOpensClearWithThePanelDroppingIn) {
    ASSERT_NE(page(), nullptr);
    EXPECT_FALSE(Shown(kRate));
    page()->Open();
    ASSERT_TRUE(Click(Star(5)));
    // Opened again without closing, with five stars lit, to show that opening itself does the
    // clearing.
    page()->Open();
    EXPECT_TRUE(Shown(kRate));
    EXPECT_EQ(Lit(), 0) << "opening again clears the stars";
    EXPECT_FALSE(RateShown());
    EXPECT_FALSE(ThanksShown());
    Transform* panel = At(std::string(kRate) + "/PopUp")->transform();
    // The panel starts at 1000, is on its way after 0.2 seconds and has to be at rest after 0.45.
    EXPECT_FLOAT_EQ(panel->localPosition().y, 1000);
    Wait(0.2);
    EXPECT_LT(panel->localPosition().y, 1000);
    Wait(0.25);
    EXPECT_NEAR(panel->localPosition().y, 0, 1e-3);
    EXPECT_EQ(panel->localPosition().x, 0);
}

// The presses are made in order on one opening of the page; the expected values describe the state
// after the last one.
struct StarCase {
    const char* name;
    std::vector<int> presses;
    int lit;
    bool rate;  // the store button, else the thank-you
};
void PrintTo(const StarCase& c, std::ostream* os) {
    *os << c.name;
}

class RatePageStarsTest : public RatePageTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(RatePageStarsTest, LightUpToThePressedStarAndOfferTheStoreFromFour) {
    const StarCase& c = GetParam();
    page()->Open();
    for (int n : c.presses) ASSERT_TRUE(Click(Star(n)));
    EXPECT_EQ(Lit(), c.lit);
    EXPECT_EQ(RateShown(), c.rate);
    EXPECT_EQ(ThanksShown(), !c.rate);
}

// Presses add light but take none away: after five and then two, five stars stay lit. The button
// follows the last press, so the two brings the thank-you.
INSTANTIATE_TEST_SUITE_P(Cases, RatePageStarsTest,
                         ::testing::Values(StarCase{"FourStars", {4}, 4, true},
                                           StarCase{"ThreeStars", {3}, 3, false},
                                           StarCase{"FiveThenTwo", {5, 2}, 5, false},
                                           StarCase{"TwoThenFour", {2, 4}, 4, true},
                                           StarCase{"OneStar", {1}, 1, false},
                                           StarCase{"FiveStars", {5}, 5, true}),
                         vx::test::PrintedName());

TEST_F(RatePageTest, StarCountsBeyondTheRowLightWhatThereIs) {
    page()->Open();
    page()->StarClick(9);
    EXPECT_EQ(Lit(), 5);
    EXPECT_TRUE(RateShown());
    // A count below one lights nothing new and, being under four, swaps the store button for the
    // thank-you.
    page()->StarClick(-1);
    EXPECT_EQ(Lit(), 5);
    EXPECT_TRUE(ThanksShown());
}

TEST_F(RatePageTest, TheConfiguredTextReplacesTheScenesUnlessEmpty) {
    Text* desc = Get<Text>(std::string(kRate) + "/PopUp/Desc");
    // A copy, taken before the page opens, because opening may replace the text.
    const std::string sceneText = desc->text;
    page()->Open();
    EXPECT_EQ(desc->text, sceneText);
    // The text is read at each opening, so a change takes effect the next time the page opens.
    ads->RateDesc = "Five stars, please";
    page()->Open();
    EXPECT_EQ(desc->text, "Five stars, please");
}

struct RewardCase {
    const char* name;
    int rateCoins;
    int balance;
    int expected;
};
void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class RatePageRewardTest : public RatePageTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RatePageRewardTest, RatingOpensTheStoreAndPaysTwoSecondsLater) {
    const RewardCase& c = GetParam();
    ads->RateCoins = c.rateCoins;
    SavedKeys::Set(SavedKeys::totalMoney, c.balance);
    page()->Open();
    ASSERT_TRUE(Click(Star(5)));
    ASSERT_TRUE(Click(std::string(kRate) + "/PopUp/RateBtn"));
    EXPECT_EQ(SavedKeys::Get(SavedKeys::IsRated), "true");
    EXPECT_EQ(Requests("url"), std::vector<std::string>{"market://details?id=com.example.game"});
    // The page is hidden at once, yet the payment is still to come, so the wait must not depend on
    // the page showing.
    EXPECT_FALSE(Shown(kRate));
    // Stops just short of two seconds; the next 0.1 goes just past, to 2.05.
    Wait(1.95);
    EXPECT_EQ(Money(), c.balance);
    Wait(0.1);
    EXPECT_EQ(Money(), c.expected);
    EXPECT_EQ(Requests("coinsPopUp").size(), c.rateCoins > 0 ? 1u : 0u);
}

// Zero and negative rewards change nothing and open no pop-up. Close to the limit the sum is
// capped: INT_MAX - 10 plus 50 would overflow by 40, so the balance ends at INT_MAX.
INSTANTIATE_TEST_SUITE_P(Cases, RatePageRewardTest,
                         ::testing::Values(RewardCase{"NoCoins", 0, 10, 10},
                                           RewardCase{"NegativeCoins", -5, 10, 10},
                                           RewardCase{"FiftyCoins", 50, 10, 60},
                                           RewardCase{"FiftyAtTheTop", 50, INT_MAX - 10, INT_MAX}),
                         vx::test::PrintedName());

TEST_F(RatePageTest, ThanksCountAsRatedWithoutStoreOrReward) {
    ads->RateCoins = 50;
    page()->Open();
    ASSERT_TRUE(Click(Star(2)));
    ASSERT_TRUE(Click(std::string(kRate) + "/PopUp/ThankYouBtn"));
    // Longer than the two seconds of the store reward, so a payment wrongly started here would
    // show.
    Wait(3);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::IsRated), "true");
    EXPECT_TRUE(Requests("url").empty());
    EXPECT_EQ(Money(), 0);
    EXPECT_FALSE(Shown(kRate));
}

TEST_F(RatePageTest, WithoutAPackageTheStoreLinkIsRefusedAndTheRatingStillCounts) {
    engine.settings().Set("packageId", "");
    ads->RateCoins = 20;
    page()->Open();
    page()->StarClick(4);
    page()->RateClick();
    Wait(2.1);
    EXPECT_TRUE(Requests("url").empty());
    // The refusal is logged under its own kind, which tells it from a link that was not tried. The
    // coins and the key do not depend on the link opening.
    EXPECT_EQ(Requests("url-refused").size(), 1u);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::IsRated), "true");
    EXPECT_EQ(Money(), 20);
}

TEST_F(RatePageTest, SuccessCallbacksRunOncePerOwnerAndOwnersCanLeaveWhileRaised) {
    std::vector<std::string> heard;
    Object* a = At("/MenuControllers");
    Object* b = At("/PlayServices");
    RatePage::AddRateSuccess(a, [&] { heard.push_back("a"); });
    // A second callback for the same owner replaces the first, so "a" is not heard. This one
    // removes its owner while the callbacks are running, and "b" must still get its turn; the
    // second click then reaches only "b".
    RatePage::AddRateSuccess(a, [&] {
        heard.push_back("a again");
        RatePage::RemoveRateSuccess(a);
    });
    RatePage::AddRateSuccess(b, [&] { heard.push_back("b"); });
    page()->ThankYouClick();
    page()->ThankYouClick();
    EXPECT_EQ(heard, (std::vector<std::string>{"a again", "b", "b"}));
}

using RatePageWithoutAdsTest = SocialFixture;

// Uses the plain fixture, because RatePageTest opens the menu with an ad manager in its SetUp. The
// wait passes the two-second mark, so a reward would have arrived by then.
TEST_F(RatePageWithoutAdsTest, AMenuWithoutAnAdManagerStillRatesWithoutAReward) {
    OpenMenu(false);
    RatePage* page = RatePage::instance.get();
    ASSERT_NE(page, nullptr);
    page->Open();
    page->StarClick(5);
    page->RateClick();
    Wait(3);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::IsRated), "true");
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(Requests("coinsPopUp").empty());
}

}  // namespace
}  // namespace vx::testing
