/*
 * Checks that the menu's rate button opens the rate page until the player counts as rated, and
 * that it then stops taking presses. The button takes its state from the stored "IsRated" key when
 * the menu loads, and the rate page switches it off during play, provided it is active at that
 * moment. Tests therefore store the key before the menu is opened or loaded again.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/social/RateBtnHandler.h"
#include "game/social/RatePage.h"
#include "platform/ui/Button.h"
#include "tests/CaseName.h"
#include "tests/game/social/SocialFixture.h"

namespace vx::testing {
namespace {

// The menu's rate button, as the scene places it.
class RateBtnHandlerTest : public SocialFixture {
  protected:
    std::string Path() const { return std::string(kMenuSet) + "/RateBtn"; }
    Button* button() { return Get<Button>(Path()); }
};

struct StoredCase {
    const char* name;
    const char* stored;  // nullptr: absent
    bool interactable;
};
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

class RateBtnHandlerStoredTest : public RateBtnHandlerTest,
                                 public ::testing::WithParamInterface<StoredCase> {};

TEST_P(RateBtnHandlerStoredTest, OpensThePromptUntilThePlayerHasRated) {
    const StoredCase& c = GetParam();
    if (c.stored) prefs().SetString("IsRated", c.stored);
    OpenMenu();
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(button()->interactable, c.interactable);
    EXPECT_EQ(button()->onClick.size(), c.interactable ? 1u : 0u);
    // The result is left unchecked because a rated player's button does not take the press;
    // whether the page shows is what counts.
    Click(Path());
    EXPECT_EQ(Shown(kRate), c.interactable);
}

// Only the exact text "true" counts as rated; "yes" leaves the button working.
INSTANTIATE_TEST_SUITE_P(Cases, RateBtnHandlerStoredTest,
                         ::testing::Values(StoredCase{"Absent", nullptr, true},
                                           StoredCase{"False", "false", true},
                                           StoredCase{"OtherText", "yes", true},
                                           StoredCase{"True", "true", false}),
                         vx::test::PrintedName());

TEST_F(RateBtnHandlerTest, StopsTakingPressesOnceThePlayerRatedOrThanked) {
    OpenMenu();
    for (const char* way : {"RateClick", "ThankYouClick"}) {
        // The round before leaves the key at "true" and the button off, so the key is reset and
        // the scene loaded again before the other way is tried.
        prefs().SetString("IsRated", "false");
        Load("0_MenuScene");
        ASSERT_TRUE(button()->interactable) << way;
        ASSERT_TRUE(Click(Path()));
        ASSERT_TRUE(RatePage::instance->CallMethod(way));
        EXPECT_FALSE(button()->interactable) << way;
        EXPECT_EQ(prefs().GetString("IsRated"), "true") << way;
    }
}

TEST_F(RateBtnHandlerTest, AButtonOutOfSightIsNotToldAndReadsTheKeyAgainNextTime) {
    OpenMenu();
    // While it is inactive the button misses the news from the page, so it still takes presses
    // when it comes back. The next load reads the key and switches it off.
    At(Path())->SetActive(false);
    RatePage::instance->ThankYouClick();
    At(Path())->SetActive(true);
    EXPECT_TRUE(button()->interactable);
    Load("0_MenuScene");
    EXPECT_FALSE(button()->interactable);
}

TEST_F(RateBtnHandlerTest, WithoutAnAdManagerAPressOpensNothing) {
    OpenMenu(false);
    // The press itself is accepted; it is the opening of the page that needs the ad manager.
    ASSERT_TRUE(Click(Path()));
    EXPECT_FALSE(Shown(kRate));
}

TEST_F(RateBtnHandlerTest, AnObjectWithoutAButtonSaysSo) {
    OpenMenu();
    GameObject* g = engine.CreateObject("Plain");
    g->AddComponent<RateBtnHandler>();
    engine.Step();
    // The line carries the object's path, so a wrongly placed handler can be found in the scene.
    EXPECT_TRUE(HasLine("RateBtnHandler: /Plain has no button to work on"));
}

}  // namespace
}  // namespace vx::testing
