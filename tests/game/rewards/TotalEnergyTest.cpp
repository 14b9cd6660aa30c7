/*
 * Checks TotalEnergy, which shows the stored energy as a label and a bar and cuts the stored count
 * to its maximum. The table tests load the gun selection and wait for the delayed first refresh;
 * the others call AssignHealth(), Add() or RefreshShown() directly. Add() stops only at the
 * largest int, so a count above the maximum lasts until a display refreshes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "game/menus/SavedKeys.h"
#include "game/rewards/TotalEnergy.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/CaseName.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace vx::testing {
namespace {

constexpr const char* kEnergyBar = "/Canvas/GunSelectionSet/EnergyBar";

// One stored state before the first refresh and what is shown and stored after it. With assigned
// at 0 the count becomes ten whatever was stored, and the key turns to 1, so this happens once.
struct DisplayCase {
    const char* name;
    std::optional<int> stored;  // nothing: a new player's store
    int assigned;               // "energyAssignKey"
    int expectedStored;
    const char* label;
    float fill;
};

void PrintTo(const DisplayCase& c, std::ostream* os) {
    *os << c.name;
}

class TotalEnergyTest : public RewardsFixture, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(TotalEnergyTest, TheFirstRefreshAfterATenthOfASecondShowsAndHoldsTheCount) {
    const DisplayCase& c = GetParam();
    Build();
    if (c.stored) SavedKeys::Set(SavedKeys::NoOfEnergies, *c.stored);
    SavedKeys::Set(SavedKeys::energyAssignKey, c.assigned);
    Load("0_GunSelection");
    // Load() ran one frame, so this is the fifth and the scene's own text still stands. The
    // seventh, two frames on, is past the tenth of a second.
    engine->Step(4);  // the refresh waits a tenth of a second
    EXPECT_EQ(Get<Text>(std::string(kEnergyBar) + "/Label")->text, "10/10");
    engine->Step(2);
    EXPECT_EQ(Get<Text>(std::string(kEnergyBar) + "/Label")->text, c.label);
    EXPECT_FLOAT_EQ(Get<Image>(std::string(kEnergyBar) + "/Bar")->fillAmount(), c.fill);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::NoOfEnergies), c.expectedStored);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::energyAssignKey), 1);
}

// The fill is the held count over the maximum: 3 of 10 gives 0.3, while 20 is first cut to 10 and
// gives 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TotalEnergyTest,
    ::testing::Values(DisplayCase{"NewPlayerGetsTen", std::nullopt, 0, 10, "10/10", 1.0f},
                      DisplayCase{"FirstValueReplacesAnyCount", 4, 0, 10, "10/10", 1.0f},
                      DisplayCase{"SpentEnergy", 3, 1, 3, "3/10", 0.3f},
                      DisplayCase{"NineStays", 9, 1, 9, "9/10", 0.9f},
                      DisplayCase{"RewardsPastTheMaximumAreHeldToTen", 20, 1, 10, "10/10", 1.0f},
                      DisplayCase{"NoneLeft", 0, 1, 0, "0/10", 0.0f}),
    test::PrintedName());

TEST_F(TotalEnergyTest, TheMaximumIsTheDenominatorAndNoneShowsAnEmptyBar) {
    Build();
    SavedKeys::Set(SavedKeys::energyAssignKey, 1);
    SavedKeys::Set(SavedKeys::NoOfEnergies, 6);
    Load("0_LevelSelection");
    auto* display = Get<TotalEnergy>("/Canvas/LevelSelectionSet/EnergyBar");
    ASSERT_NE(display, nullptr);
    display->maxEnergy = 20;
    display->AssignHealth();
    EXPECT_EQ(display->totalEnergy->text, "6/20");
    EXPECT_FLOAT_EQ(display->energyBar->fillAmount(), 0.3f);
    // A maximum of zero must not be divided by: the bar is empty, and the label still shows the 6.
    display->maxEnergy = 0;
    display->AssignHealth();
    EXPECT_EQ(display->totalEnergy->text, "6/0");
    EXPECT_FLOAT_EQ(display->energyBar->fillAmount(), 0.0f);
}

TEST_F(TotalEnergyTest, AddingNeverRunsPastTheLargestStoredNumber) {
    Build();
    SavedKeys::Set(SavedKeys::NoOfEnergies, INT_MAX - 1);
    // INT_MAX - 1 plus 11 would overflow, so the sum has to stop at INT_MAX.
    TotalEnergy::Add(11);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::NoOfEnergies), INT_MAX);
    // A scene without the display has nothing to refresh.
    TotalEnergy::RefreshShown();
    EXPECT_EQ(SavedKeys::Get(SavedKeys::NoOfEnergies), INT_MAX);
}

}  // namespace
}  // namespace vx::testing
