/*
 * Checks that the quit page opens and closes from its buttons and that confirming asks the app to
 * quit. Visibility is read from the scale of the panel, 0 or 1, together with the quitIsShowing
 * flag, and the two must change together.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/menus/QuitPage.h"
#include "tests/game/menus/MenuFixture.h"

namespace vx::testing {
namespace {

const std::string kQuitPage = "/Canvas/QuitPage";

class QuitPageTest : public MenuFixture {
  protected:
    void SetUp() override {
        // Set before the load, so that the name page does not open over the menu.
        prefs().SetString("empty", "PlayerNameEntered");
        Load("0_MenuScene");
    }
    float Scale() { return At(kQuitPage + "/QuitPanel")->transform()->localScale().x; }
    QuitPage* page() { return Get<QuitPage>(kQuitPage); }
};

TEST_F(QuitPageTest, StartsHiddenAndTheQuitButtonTogglesIt) {
    EXPECT_FLOAT_EQ(Scale(), 0);
    EXPECT_FALSE(page()->quitIsShowing);
    ASSERT_TRUE(Click("/Canvas/MenuPage/MenuSet/QuitBtn"));
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_TRUE(page()->quitIsShowing);
    ASSERT_TRUE(Click(kQuitPage + "/QuitPanel/QuitNo"));
    EXPECT_FLOAT_EQ(Scale(), 0);
    EXPECT_FALSE(page()->quitIsShowing);
}

TEST_F(QuitPageTest, QuitAsksThePhoneToQuit) {
    page()->ShowPage();
    ASSERT_TRUE(Click(kQuitPage + "/QuitPanel/QuitYes"));
    // The menu has made app requests of its own at start-up, so the last one is compared.
    EXPECT_EQ(Requests("app").back(), "quit");
}

}  // namespace
}  // namespace vx::testing
