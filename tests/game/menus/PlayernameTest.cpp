/*
 * Checks the page that asks a new player for a name. Confirming stores the name under "playername"
 * and sets "empty" to "PlayerNameEntered"; that marker decides whether the page opens on the next
 * load. An empty entry must leave both keys alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/menus/Playername.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/game/menus/MenuFixture.h"

namespace vx::testing {
namespace {

const std::string kPage = "/Canvas/NamePage";

class PlayernameTest : public MenuFixture {
  protected:
    // A failed ASSERT in a helper returns from the helper and not from the test, so the checks
    // after Enter still run.
    void Enter(const std::string& name) {
        Get<InputField>(kPage + "/NameField")->SetText(name);
        ASSERT_TRUE(Click(kPage + "/ContinueBtn"));
    }
};

TEST_F(PlayernameTest, ANewPlayerSeesTheNamePageOverTheMenu) {
    Load("0_MenuScene");
    engine.Step();
    EXPECT_TRUE(Shown(kPage));
    EXPECT_TRUE(Shown("/Canvas/MenuPage"));
    EXPECT_EQ(prefs().GetString("empty"), "empty");
    EXPECT_EQ(prefs().GetString("playername"), "YOU") << "stored when the page starts";
}

TEST_F(PlayernameTest, AConfirmedNameIsStoredAndShownOnTheMenu) {
    Load("0_MenuScene");
    Enter("Ana");
    EXPECT_EQ(prefs().GetString("playername"), "Ana");
    EXPECT_EQ(prefs().GetString("empty"), "PlayerNameEntered");
    EXPECT_FALSE(Shown(kPage));
    EXPECT_TRUE(Shown("/Canvas/MenuPage"));
    EXPECT_TRUE(Shown("/MenuCharacter"));
    EXPECT_EQ(Get<Text>("/Canvas/MenuPage/PlayerName")->text, "Ana");

    // The same engine and preferences are used again, so this load sees the stored marker.
    Load("0_MenuScene");
    EXPECT_FALSE(Shown(kPage)) << "asked once";
    EXPECT_EQ(Get<Text>("/Canvas/MenuPage/PlayerName")->text, "Ana");
}

TEST_F(PlayernameTest, AnEmptyNameWarnsAndStoresNothing) {
    Load("0_MenuScene");
    engine.Step();
    Enter("");
    EXPECT_TRUE(Shown(kPage + "/Warning"));
    EXPECT_TRUE(Shown(kPage));
    // Still the default that the page stored at its start, not an empty string.
    EXPECT_EQ(prefs().GetString("playername"), "YOU");
    EXPECT_EQ(prefs().GetString("empty"), "empty");
}

TEST_F(PlayernameTest, ANameOfSpacesIsAName) {
    Load("0_MenuScene");
    Enter("   ");
    // The name is stored as typed, without trimming; three spaces are not empty and raise no
    // warning.
    EXPECT_EQ(prefs().GetString("playername"), "   ");
    EXPECT_FALSE(Shown(kPage));
}

TEST_F(PlayernameTest, ANameTypedIntoTheFieldIsTheOneStored) {
    Load("0_MenuScene");
    // The click gives the field the focus, so it comes before the text; the step then delivers the
    // text before the name is confirmed.
    ASSERT_TRUE(Click(kPage + "/NameField"));
    engine.system<InputSystem>()->Text("Zed");
    engine.Step();
    ASSERT_TRUE(Click(kPage + "/ContinueBtn"));
    EXPECT_EQ(prefs().GetString("playername"), "Zed");
}

}  // namespace
}  // namespace vx::testing
