/*
 * Checks the share page's life from hidden object to paid reward, on a menu that SetUp has already
 * loaded. Opening drops the popup into place and holds the close button back for a while; pressing
 * share saves a flag, hides the page and pays the ad manager's coin amount two seconds later. The
 * ad manager's fields are therefore set before the page is opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/social/SharePage.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "tests/CaseName.h"
#include "tests/game/social/SocialFixture.h"

namespace vx::testing {
namespace {

class SharePageTest : public SocialFixture {
  protected:
    void SetUp() override { OpenMenu(); }
    // Read from the static instance, which is set even while the page is hidden.
    SharePage* page() { return SharePage::instance.get(); }
    std::string CloseBtn() const { return std::string(kShare) + "/PopUp/CloseBtn"; }
    float CloseScale() { return At(CloseBtn())->transform()->localScale().x; }
    // Whether a press at the close button's middle reaches it.
    bool CloseReachable() {
        // Casts at the centre of the button's screen rectangle; a hit on another object, or on
        // nothing, counts as not reachable.
        const auto* rect = Get<UIRect>(CloseBtn());
        GameObject* hit = nullptr;
        if (auto* h = engine.system<UISystem>()->Raycast(rect->ScreenRect().center()).handler)
            hit = h->gameObject();
        return hit == At(CloseBtn());
    }
};

TEST_F(SharePageTest, HiddenFromCreationAndShownByTheMenusShareButton) {
    ASSERT_NE(page(), nullptr);
    EXPECT_FALSE(Shown(kShare));
    ASSERT_TRUE(Click(std::string(kMenuSet) + "/ShareBtn"));
    EXPECT_TRUE(Shown(kShare));
    EXPECT_FLOAT_EQ(At(std::string(kShare) + "/PopUp")->transform()->localPosition().y, 1000);
    Wait(0.45);
    EXPECT_NEAR(At(std::string(kShare) + "/PopUp")->transform()->localPosition().y, 0, 1e-3);
}

TEST_F(SharePageTest, TheCloseButtonStaysHiddenForTwoAndAHalfSeconds) {
    page()->Open();
    EXPECT_EQ(CloseScale(), 0);
    // The checks fall at 147, 159 and 183 frames, so growth starts between 2.45 and 2.65 seconds
    // and is over by 3.05.
    Wait(2.45);
    EXPECT_EQ(CloseScale(), 0);
    EXPECT_FALSE(CloseReachable());
    Wait(0.2);
    EXPECT_GT(CloseScale(), 0);
    Wait(0.4);
    EXPECT_NEAR(CloseScale(), 1, 1e-4);
    EXPECT_TRUE(CloseReachable());
    ASSERT_TRUE(Click(CloseBtn()));
    EXPECT_FALSE(Shown(kShare));
}

TEST_F(SharePageTest, OpeningAgainHidesTheCloseButtonAgainFromItsOwnSize) {
    page()->Open();
    Wait(2.7);  // half grown
    page()->Open();
    EXPECT_EQ(CloseScale(), 0);
    Wait(2.45);
    EXPECT_EQ(CloseScale(), 0);
    // Growth has to end at the button's full size; taking the half-grown scale at the second
    // opening as the target would end it short of 1.
    Wait(0.6);
    EXPECT_NEAR(CloseScale(), 1, 1e-4);
}

TEST_F(SharePageTest, TheConfiguredTextReplacesTheScenesUnlessEmpty) {
    // The scene's text is kept before the first opening, so a change made by opening would show.
    Text* desc = Get<Text>(std::string(kShare) + "/PopUp/Desc");
    const std::string sceneText = desc->text;
    page()->Open();
    EXPECT_EQ(desc->text, sceneText);
    ads->ShareDesc = "Tell a friend";
    page()->Open();
    EXPECT_EQ(desc->text, "Tell a friend");
}

struct SharePageCase {
    const char* name;
    int shareCoins;
    int paid;
};
void PrintTo(const SharePageCase& c, std::ostream* os) {
    *os << c.name;
}

class SharePageRewardTest : public SharePageTest,
                            public ::testing::WithParamInterface<SharePageCase> {};

TEST_P(SharePageRewardTest, SharingIsRememberedAndPaysTwoSecondsLater) {
    const SharePageCase& c = GetParam();
    ads->ShareCoins = c.shareCoins;
    page()->Open();
    ASSERT_TRUE(Click(std::string(kShare) + "/PopUp/ShareBtn"));
    // The flag is saved and the page hidden at the press itself; only the money waits.
    EXPECT_EQ(SavedKeys::Get(SavedKeys::IsFBShared), "true");
    EXPECT_FALSE(Shown(kShare));
    const auto hooks = Requests("ad");
    EXPECT_NE(std::find(hooks.begin(), hooks.end(), "FacebookShare coins=0"), hooks.end());
    Wait(1.95);
    EXPECT_EQ(Money(), 0);
    Wait(0.1);
    EXPECT_EQ(Money(), c.paid);
    // A payment of zero must not raise the coins popup, while a real one raises it exactly once.
    EXPECT_EQ(Requests("coinsPopUp").size(), c.paid > 0 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SharePageRewardTest,
                         ::testing::Values(SharePageCase{"NoCoins", 0, 0},
                                           SharePageCase{"HundredCoins", 100, 100}),
                         vx::test::PrintedName());

}  // namespace
}  // namespace vx::testing
