/*
 * Drives the crosshair choices and the two address buttons of the settings scene. A press, or a
 * direct call with a number, goes to the page, which scales the chosen button to 0.9, updates the
 * previews and stores the number. The tests read all three places, because the look of the page
 * and the stored choice have to agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/menus/SettingsPage.h"
#include "platform/core/Settings.h"
#include "platform/ui/Image.h"
#include "tests/game/menus/MenuFixture.h"

namespace vx::testing {
namespace {

const std::string kSettingsPage = "/Canvas/Choices/Crosshair";

class SettingsPageTest : public MenuFixture {
  protected:
    // Loads the scene for each test, so the page starts without a choice stored by an earlier one.
    void SetUp() override { Load("Settings"); }
    SettingsPage* page() { return Get<SettingsPage>(kSettingsPage); }
    float Scale(const std::string& button) {
        return At(kSettingsPage + "/" + button)->transform()->localScale().x;
    }
};

TEST_F(SettingsPageTest, AShapeIsShownShrunkPreviewedAndStored) {
    ASSERT_TRUE(Click(kSettingsPage + "/Shape3"));
    EXPECT_FLOAT_EQ(Scale("Shape3"), 0.9f);
    EXPECT_FLOAT_EQ(Scale("Shape1"), 1);
    EXPECT_EQ(Get<Image>(kSettingsPage + "/Preview")->sprite, "crosshair_3");
    // The colour preview takes on the shape too, so it shows the combined crosshair.
    EXPECT_EQ(Get<Image>(kSettingsPage + "/ColourPreview")->sprite, "crosshair_3");
    EXPECT_EQ(prefs().GetInt("CrossHairType", -1), 3);
    ASSERT_TRUE(Click(kSettingsPage + "/Shape1"));
    // Choosing another shape must bring the earlier button back to full size, or two would look
    // chosen.
    EXPECT_FLOAT_EQ(Scale("Shape3"), 1);
    EXPECT_FLOAT_EQ(Scale("Shape1"), 0.9f);
}

TEST_F(SettingsPageTest, AColourIsPreviewedAndStored) {
    // The flag is static and may still be true from elsewhere; clearing it makes the last check
    // meaningful.
    SettingsPage::isCrosshairSelected = false;
    ASSERT_TRUE(Click(kSettingsPage + "/Colour2"));
    EXPECT_EQ(prefs().GetInt("CrosshairColor", -1), 2);
    EXPECT_EQ(Get<Image>(kSettingsPage + "/ColourPreview")->color, Color::blue());
    EXPECT_FLOAT_EQ(Scale("Colour2"), 0.9f);
    EXPECT_TRUE(SettingsPage::isCrosshairSelected);
}

TEST_F(SettingsPageTest, NumbersOutsideTheChoicesAreTakenToTheNearestOne) {
    // Called directly, since a press can't supply such a number. Shapes run from 1 to 4, so 9
    // becomes 4 and 0 becomes 1; colours run from 0 to 4, so -3 becomes 0 and 12 becomes 4.
    page()->CrosshairTypeBtnClicked(9);
    EXPECT_EQ(prefs().GetInt("CrossHairType", -1), 4);
    EXPECT_FLOAT_EQ(Scale("Shape4"), 0.9f);
    page()->CrosshairTypeBtnClicked(0);
    EXPECT_EQ(prefs().GetInt("CrossHairType", -1), 1);
    page()->CrosshairColorBtnClicked(-3);
    EXPECT_EQ(prefs().GetInt("CrosshairColor", -1), 0);
    page()->CrosshairColorBtnClicked(12);
    EXPECT_EQ(prefs().GetInt("CrosshairColor", -1), 4);
    EXPECT_EQ(Get<Image>(kSettingsPage + "/ColourPreview")->color, Color::green());
}

TEST_F(SettingsPageTest, TermsAndPrivacyOpenTheirAddresses) {
    engine.settings().Set("termsUrl", "https://example.invalid/terms");
    ASSERT_TRUE(Click("/Canvas/Choices/TermsBtn"));
    EXPECT_EQ(Requests("url"), std::vector<std::string>{"https://example.invalid/terms"});
    ASSERT_TRUE(Click("/Canvas/Choices/PrivacyBtn"));
    // The count is still 1 from the terms button: a missing address leads to a log message and no
    // request.
    EXPECT_EQ(Requests("url").size(), 1u) << "no address set, nothing opened";
    EXPECT_NE(Dump().find("No address is set for the privacy policy"), std::string::npos);
}

}  // namespace
}  // namespace vx::testing
