/*
 * Checks how the level selection screen turns stored progress into locks, stars, a scroll
 * position, world missions and a selected level. A test puts its progress in the preferences, or a
 * world or mode in the statics of SelectMode, before Open loads the scene, because the screen
 * takes its starting state from them. The checks then look objects up by path, while the browser
 * tests call the screen's own methods. Progress stored after Open is picked up when HideLock is
 * called.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/menus/LevelSelection.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SelectMode.h"
#include "platform/ui/Text.h"
#include "tests/CaseName.h"
#include "tests/game/menus/MenuFixture.h"

namespace vx::testing {
namespace {

const std::string kLevelSet = "/Canvas/LevelSelectionSet";
const std::string kStrip = kLevelSet + "/Content";
const std::string kWorld1 = kLevelSet + "/Missions/ForeignLand";

// Levels count from 1, as in the names of the card objects: Card(7) ends in "/Level7".
std::string Card(int level) {
    return kStrip + "/Level" + std::to_string(level);
}

class LevelSelectionTest : public MenuFixture {
  protected:
    void Open() {
        Load("0_LevelSelection");
        engine.Advance(0.05);  // the strip moves 0.01 s after the screen starts
    }
    // Relative to the strip's parent; it grows more negative as the strip scrolls to later cards.
    float StripX() { return At(kStrip)->transform()->localPosition().x; }
    LevelSelection* screen() { return LevelSelection::_instance.get(); }
};

// The expected x is -540 x (card - 1): 5 unlocked levels give -540 x 4 = -2160 and 11 give -5400.
// A count of 21 is one past the 20 cards, so card 20 is used: -540 x 19 = -10260.
struct ProgressCase {
    int unlocked;
    float stripX;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// case type.
void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << c.unlocked << " levels unlocked";
}

// The base already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class LevelSelectionProgressTest : public LevelSelectionTest,
                                   public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(LevelSelectionProgressTest, CardsLockBeyondTheProgressAndTheStripShowsTheNewest) {
    const ProgressCase& c = GetParam();
    prefs().SetInt("unlockLevels", c.unlocked);
    Open();
    for (int level = 1; level <= 20; ++level)
        EXPECT_EQ(Shown(Card(level) + "/Lock"), level > c.unlocked) << "level " << level;
    EXPECT_FLOAT_EQ(StripX(), c.stripX);
    // Unlike the strip, the selected level is not held to the number of cards: with 21 unlocked it
    // is 21.
    EXPECT_EQ(LevelSelection::selectedLevel, c.unlocked);
    EXPECT_EQ(Get<Text>(Card(7) + "/Number")->text, "7");
}

INSTANTIATE_TEST_SUITE_P(Unlocked, LevelSelectionProgressTest,
                         ::testing::Values(ProgressCase{1, 0}, ProgressCase{5, -2160},
                                           ProgressCase{6, -2700}, ProgressCase{11, -5400},
                                           // All won: the strip stops at its last card.
                                           ProgressCase{21, -10260}),
                         vx::test::PrintedName{});

TEST_F(LevelSelectionTest, AFreshStoreOpensLevelOneAndTheTutorialReward) {
    Open();
    // The fallback of -1 differs from the expected 1, so a key that the screen did not write fails
    // here.
    for (const char* key :
         {"unlockLevels", "foreignlandlevels", "sunkissedlandlevels", "internationalwaterlevels"})
        EXPECT_EQ(prefs().GetInt(key, -1), 1) << key;
    EXPECT_FALSE(Shown(Card(1) + "/Lock"));
    EXPECT_TRUE(Shown(Card(2) + "/Lock"));
    EXPECT_FLOAT_EQ(StripX(), 0) << "no scroll";
    EXPECT_EQ(MainMenu::currentSceneLoaded, "0_LevelSelection");
    // Gives the pop-up time to arrive at y 0; when it stays away, as in the next test, it rests at
    // 1000.
    engine.Advance(1);
    EXPECT_NEAR(At("/Canvas/ClaimRewardPopUp")->transform()->position().y, 0, 1e-3);
}

TEST_F(LevelSelectionTest, AClaimedRewardKeepsItsPopUpAway) {
    prefs().SetInt("rewardClaimed", 1);
    Open();
    // As long a wait as in the test above, so a pop-up on its way would have arrived by now.
    engine.Advance(1);
    EXPECT_FLOAT_EQ(At("/Canvas/ClaimRewardPopUp")->transform()->position().y, 1000);
}

TEST_F(LevelSelectionTest, CardsShowTheBestStarsOfTheirLevel) {
    prefs().SetInt("unlockLevels", 6);
    // A 0 is skipped below and leaves level 1 without a key, which must read as no stars.
    const int stored[] = {0, 3, 1, 7, 2, -1};  // levels 1 to 6; 7 and -1 are no count
    for (int level = 1; level <= 6; ++level)
        if (stored[level - 1] != 0)
            prefs().SetInt("level" + std::to_string(level) + "stars", stored[level - 1]);
    Open();
    // Bad counts are dropped, not clamped: the 7 of level 4 shows no star instead of three.
    const int shown[] = {0, 3, 1, 0, 2, 0};
    for (int level = 1; level <= 6; ++level)
        for (int star = 1; star <= 3; ++star)
            EXPECT_EQ(Shown(Card(level) + "/Stars/Star" + std::to_string(star)),
                      star <= shown[level - 1])
                << "level " << level << " star " << star;
}

TEST_F(LevelSelectionTest, TheChosenWorldShowsItsMissionsUpToItsCount) {
    SelectMode::myModeType = SelectMode::Modetype::foreignLand;
    prefs().SetInt("foreignlandlevels", 3);
    Open();
    EXPECT_TRUE(Shown(kWorld1));
    EXPECT_FALSE(Shown(kLevelSet + "/Missions/SunKissed"));
    // With a count of 3, badges 1 to 3 show their icon, 4 and 5 their lock, and Detail3 is the one
    // detail open.
    for (int k = 1; k <= 5; ++k) {
        const std::string badge = kWorld1 + "/Badge" + std::to_string(k);
        EXPECT_EQ(Shown(badge + "/Lock"), k > 3) << k;
        EXPECT_EQ(Shown(badge + "/Icon"), k <= 3) << k;
        EXPECT_EQ(Shown(kWorld1 + "/Detail" + std::to_string(k)), k == 3) << "the newest";
    }
    EXPECT_TRUE(Shown(kLevelSet + "/Missions/StartBadge"));

    // The lock itself takes the click, so a locked mission can be read about; the start badge has
    // to go in the same step.
    ASSERT_TRUE(Click(kWorld1 + "/Badge5/Lock"));
    EXPECT_TRUE(Shown(kWorld1 + "/Detail5"));
    EXPECT_FALSE(Shown(kWorld1 + "/Detail3"));
    EXPECT_FALSE(Shown(kLevelSet + "/Missions/StartBadge")) << "a locked mission cannot be started";
}

struct CountCase {
    int stored;
    int shown;  // badges open and the detail shown (0: none)
};
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << "count " << c.stored;
}

class LevelSelectionCountTest : public LevelSelectionTest,
                                public ::testing::WithParamInterface<CountCase> {};

TEST_P(LevelSelectionCountTest, AStoredCountOutsideTheMissionsIsKeptWithinThem) {
    SelectMode::myModeType = SelectMode::Modetype::sunKissedLand;
    prefs().SetInt("sunkissedlandlevels", GetParam().stored);
    Open();
    const std::string world = kLevelSet + "/Missions/SunKissed";
    // Counts 6 and 99 both end at mission 5. For -2 the expected value is 0, and as k starts at 1,
    // no icon and no detail may show.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(Shown(world + "/Badge" + std::to_string(k) + "/Icon"), k <= GetParam().shown);
        EXPECT_EQ(Shown(world + "/Detail" + std::to_string(k)), k == GetParam().shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, LevelSelectionCountTest,
                         ::testing::Values(CountCase{6, 5}, CountCase{99, 5}, CountCase{-2, 0}),
                         vx::test::PrintedName{});

TEST_F(LevelSelectionTest, AMissionButtonWithALevelNumberChoosesThatLevel) {
    SelectMode::myModeType = SelectMode::Modetype::sunKissedLand;
    prefs().SetInt("unlockLevels", 8);
    prefs().SetInt("sunkissedlandlevels", 2);
    Open();
    // Opening selects the newest level, 8, so the 7 checked after the click can only come from the
    // button.
    EXPECT_EQ(LevelSelection::selectedLevel, 8);
    ASSERT_TRUE(Click(kLevelSet + "/Missions/SunKissed/Badge2/Icon"));
    EXPECT_EQ(LevelSelection::selectedLevel, 7);
    EXPECT_TRUE(Shown(kLevelSet + "/Missions/SunKissed/Detail2"));
}

TEST_F(LevelSelectionTest, TheBrowserStopsAtTheCampaignsLastMission) {
    Open();
    // More presses than missions: the later ones must leave the index alone. indx counts from 0
    // and the panels from 1, so 14 goes with Mission15.
    for (int i = 0; i < 20; ++i) screen()->OnNextBtn();
    EXPECT_EQ(screen()->indx, 14);
    EXPECT_TRUE(Shown(kLevelSet + "/MissionBrowser/Panels/Mission15"));
    EXPECT_EQ(Get<Text>(kLevelSet + "/MissionBrowser/Title")->text, "Mission 15");
    for (int i = 0; i < 20; ++i) screen()->OnPrevBtn();
    EXPECT_EQ(screen()->indx, 0);
    EXPECT_TRUE(Shown(kLevelSet + "/MissionBrowser/Panels/Mission1"));
    EXPECT_FALSE(Shown(kLevelSet + "/MissionBrowser/Panels/Mission15"));
}

TEST_F(LevelSelectionTest, TheChallengeBrowsesToTheLastMissionAndBackToItsFirst) {
    SelectMode::modeType = "Challenge";
    Open();
    // The challenge has its own range, indices 15 to 19. Going back therefore stops at 15, where
    // the campaign goes down to 0.
    for (int i = 0; i < 25; ++i) screen()->OnNextBtn();
    EXPECT_EQ(screen()->indx, 19);
    EXPECT_TRUE(Shown(kLevelSet + "/MissionBrowser/Panels/Mission20"));
    for (int i = 0; i < 25; ++i) screen()->OnPrevBtn();
    EXPECT_EQ(screen()->indx, 15);
}

TEST_F(LevelSelectionTest, TheBrowserNeverPassesItsLastPanel) {
    SelectMode::modeType = "Challenge";
    Open();
    // Shortened after the screen has started: the size of the list must win over the challenge's
    // end at 19, which leaves 5 as the last index.
    screen()->levels.resize(6);
    for (int i = 0; i < 10; ++i) screen()->OnNextBtn();
    EXPECT_EQ(screen()->indx, 5);
}

TEST_F(LevelSelectionTest, HideLockStopsAtTheLastCard) {
    prefs().SetInt("unlockLevels", 3);
    Open();
    // Far beyond the 20 cards, so HideLock has to read the new count and still end at card 20.
    prefs().SetInt("unlockLevels", 40);
    screen()->HideLock();
    for (int level = 1; level <= 20; ++level) EXPECT_FALSE(Shown(Card(level) + "/Lock"));
}

}  // namespace
}  // namespace vx::testing
