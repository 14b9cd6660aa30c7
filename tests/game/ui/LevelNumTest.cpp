/*
 * Builds canvas buttons that may carry a level number, clicks them through the UI system and
 * checks which level ends up in the static LevelSelection::selectedLevel. The level comes from the
 * button pressed last, not from LevelNum::instance, which merely names the newest component.
 */
#include <gtest/gtest.h>

#include "game/menus/LevelSelection.h"
#include "game/ui/LevelNum.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UISystem.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class LevelNumTest : public UiFixture {
  protected:
    GameObject* MissionButton(const std::string& name, int level) {
        GameObject* g = Make(name, canvas);
        g->AddComponent<Image>();
        g->AddComponent<Button>();
        // Level 0 gives a button without a LevelNum, such as the Back button below.
        if (level > 0) g->AddComponent<LevelNum>()->levelNum = level;
        return g;
    }
    UISystem* ui() { return engine.system<UISystem>(); }
    GameObject* canvas = nullptr;
    void SetUp() override {
        canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
    }
};

TEST_F(LevelNumTest, ThePressedMissionButtonChoosesTheLevel) {
    GameObject* seven = MissionButton("Mission7", 7);
    GameObject* nine = MissionButton("Mission9", 9);
    EXPECT_EQ(LevelNum::instance->gameObject(), nine) << "the last one created";
    // Differs from both buttons' levels, so the 7 and the 9 can only come from the presses.
    LevelSelection::selectedLevel = 3;
    ASSERT_TRUE(ui()->Click(seven));
    EXPECT_EQ(LevelNum::OfPressedButton(), seven->GetComponent<LevelNum>());
    EXPECT_TRUE(LevelNum::SelectPressedLevel());
    EXPECT_EQ(LevelSelection::selectedLevel, 7);
    ASSERT_TRUE(ui()->Click(nine));
    EXPECT_TRUE(LevelNum::SelectPressedLevel());
    EXPECT_EQ(LevelSelection::selectedLevel, 9);
}

TEST_F(LevelNumTest, WithoutAPressedLevelButtonTheSelectionStays) {
    LevelSelection::selectedLevel = 4;
    EXPECT_FALSE(LevelNum::SelectPressedLevel()) << "nothing pressed yet, as at start-up";
    // This press does register a button, but one with no level, so the lookup gives null and the 4
    // must survive.
    ASSERT_TRUE(ui()->Click(MissionButton("Back", 0)));
    EXPECT_EQ(LevelNum::OfPressedButton(), nullptr);
    EXPECT_FALSE(LevelNum::SelectPressedLevel());
    EXPECT_EQ(LevelSelection::selectedLevel, 4);
}

}  // namespace
}  // namespace vx::testing
