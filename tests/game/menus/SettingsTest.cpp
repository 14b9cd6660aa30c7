/*
 * Exercises the sensitivity slider of the settings scene. Its position runs from 1 to 7 and
 * selects a sensitivity from a fixed table; Plus and Minus move it one step, place the knob and
 * store both the position and the sensitivity. Position 0 stands for no choice yet and reads as 3,
 * the same sensitivity as the middle position 4.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/menus/Settings.h"
#include "tests/CaseName.h"
#include "tests/game/menus/MenuFixture.h"

namespace vx::testing {
namespace {

using menus::Settings;

const std::string kSlider = "/Canvas/Choices/Sensitivity";

// The settings scene, where the slider starts with the scene.
class MenuSettingsTest : public MenuFixture {
  protected:
    // Not called from a SetUp, so that a test can store keys before the slider starts.
    void Open() { Load("Settings"); }
    Settings* slider() { return Get<Settings>(kSlider); }
    float Knob() { return At(kSlider + "/Dot")->transform()->localPosition().x; }
    float Sensitivity() { return prefs().GetFloat("sensitivity"); }
    // The default of -1 separates a missing key from a stored position 0.
    int Position() { return prefs().GetInt("playerIndx", -1); }
};

TEST_F(MenuSettingsTest, AFirstOpeningStoresTheMiddlePosition) {
    Open();
    EXPECT_EQ(slider()->indx, 4);
    EXPECT_FLOAT_EQ(Sensitivity(), 3);
    EXPECT_EQ(Position(), 4);
    EXPECT_FLOAT_EQ(Knob(), slider()->dotPos[4]);
}

TEST_F(MenuSettingsTest, TheStoredPositionComesBack) {
    // The two keys agree here: position 2 has sensitivity 1 in the table.
    prefs().SetFloat("sensitivity", 1);
    prefs().SetInt("playerIndx", 2);
    Open();
    EXPECT_EQ(slider()->indx, 2);
    EXPECT_FLOAT_EQ(Sensitivity(), 1);
    EXPECT_FLOAT_EQ(Knob(), slider()->dotPos[2]);
}

TEST_F(MenuSettingsTest, EveryStepStoresItsSensitivity) {
    Open();
    // Indexed from 0 while positions count from 1, hence the position - 1 below.
    const float expected[] = {0.1f, 1, 2, 3, 4, 5, 6};
    // From 4, three presses reach position 1 and the fourth finds the slider at its end and leaves
    // it there.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Click(kSlider + "/Minus"));
    for (int position = 1; position <= 7; ++position) {
        EXPECT_EQ(Position(), position);
        EXPECT_FLOAT_EQ(Sensitivity(), expected[position - 1]) << position;
        EXPECT_FLOAT_EQ(Knob(), slider()->dotPos[static_cast<size_t>(position)]);
        // Moves on for the next round; the press in the last round, at 7, changes nothing.
        ASSERT_TRUE(Click(kSlider + "/Plus"));
    }
}

TEST_F(MenuSettingsTest, TheSliderStopsAtBothEnds) {
    Open();
    // A press at either end still counts as a successful click, it just doesn't move the slider;
    // ten are more than enough to cross it.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(Click(kSlider + "/Minus"));
    EXPECT_EQ(slider()->indx, 1);
    EXPECT_FLOAT_EQ(Sensitivity(), 0.1f);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(Click(kSlider + "/Plus"));
    EXPECT_EQ(slider()->indx, 7);
    EXPECT_FLOAT_EQ(Sensitivity(), 6);
    EXPECT_EQ(Position(), 7);
}

struct SettingsStoredCase {
    int stored;
    int position;
    float sensitivity;
};
void PrintTo(const SettingsStoredCase& c, std::ostream* os) {
    *os << "stored position " << c.stored;
}

class MenuSettingsStoredTest : public MenuSettingsTest,
                               public ::testing::WithParamInterface<SettingsStoredCase> {};

TEST_P(MenuSettingsStoredTest, AStoredPositionOffTheSliderIsTakenToItsEnd) {
    // None of the rows expects 2, so a pass shows that the sensitivity is worked out anew from the
    // corrected position and not taken from the store.
    prefs().SetFloat("sensitivity", 2);
    prefs().SetInt("playerIndx", GetParam().stored);
    Open();
    EXPECT_EQ(slider()->indx, GetParam().position);
    EXPECT_FLOAT_EQ(Sensitivity(), GetParam().sensitivity);
}

INSTANTIATE_TEST_SUITE_P(Positions, MenuSettingsStoredTest,
                         ::testing::Values(SettingsStoredCase{99, 7, 6},
                                           SettingsStoredCase{-4, 0, 3},
                                           SettingsStoredCase{0, 0, 3}),
                         vx::test::PrintedName{});

TEST_F(MenuSettingsTest, ASliderWithFewerPositionsStopsAtItsLast) {
    Open();
    // Leaves positions 0 to 3, so the last position depends on the size of dotPos and not on a
    // fixed 7.
    slider()->dotPos.resize(4);
    slider()->indx = 3;
    slider()->SensisitivityPlus();
    EXPECT_EQ(slider()->indx, 3);
    // The opening stored 3 for position 4. Reading 2, the value of position 3, shows that a press
    // at the end still stores its sensitivity.
    EXPECT_FLOAT_EQ(Sensitivity(), 2);
}

TEST_F(MenuSettingsTest, ThePositionTableAndItsUnsetValue) {
    EXPECT_FLOAT_EQ(Settings::SensitivityAt(0), 3) << "no choice yet reads as 3";
    EXPECT_FLOAT_EQ(Settings::SensitivityAt(1), 0.1f);
    EXPECT_FLOAT_EQ(Settings::SensitivityAt(7), 6);
}

}  // namespace
}  // namespace vx::testing
