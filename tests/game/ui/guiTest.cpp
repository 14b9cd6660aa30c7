/*
 * Taps the day and night button of the gui panel and checks its label, the skybox and the sun's
 * intensity. SetUp supplies the light and both sky materials, and Tap sends a touch through the
 * input system as a player would. A touch away from the button must leave everything as it was.
 */
#include <gtest/gtest.h>

#include "game/ui/gui.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/UISystem.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class guiTest : public UiFixture {
  protected:
    void SetUp() override {
        sun = Make("sun")->AddComponent<Light>();
        panel = Make("DevPanel")->AddComponent<gui>();
        panel->mat = std::make_shared<Material>("NightSky");
        panel->mat1 = std::make_shared<Material>("DaySky");
    }
    // A tap on the button at (10, 10)-(160, 110), counted from the top-left corner.
    void Tap() {
        auto* in = engine.system<InputSystem>();
        // Touch y counts from the bottom of the 800 px screen and the button's from the top, so
        // 800 - 60 lands 60 px down, inside 10 to 110.
        in->TouchDown(0, {80, 800 - 60});
        // Press and release each get a frame of their own.
        engine.Step();
        in->TouchUp(0, {80, 800 - 60});
        engine.Step();
    }
    Light* sun = nullptr;
    gui* panel = nullptr;
};

TEST_F(guiTest, EachTapSwitchesBetweenDayAndNight) {
    engine.Step();
    const auto& shown = engine.system<UISystem>()->devButtons();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().label, "DAY");
    EXPECT_EQ(shown.back().rect, (Rect{10, 10, 150, 100}));

    Tap();
    EXPECT_EQ(panel->name, "NIGHT");
    ASSERT_NE(RenderSettings::skybox(), nullptr);
    EXPECT_EQ(RenderSettings::skybox()->name, "NightSky");
    // Compares pointers, not contents: the skybox must be a separate object with the same name.
    EXPECT_NE(RenderSettings::skybox(), panel->mat) << "a copy";
    EXPECT_FLOAT_EQ(sun->intensity, 0.1f);

    Tap();
    EXPECT_EQ(panel->name, "DAY");
    EXPECT_EQ(RenderSettings::skybox()->name, "DaySky");
    EXPECT_FLOAT_EQ(sun->intensity, 0);
}

TEST_F(guiTest, TapsElsewhereDoNothing) {
    auto* in = engine.system<InputSystem>();
    in->TouchDown(0, {640, 400});
    engine.Step(2);
    EXPECT_EQ(panel->name, "DAY");
    EXPECT_FLOAT_EQ(sun->intensity, 1);
}

}  // namespace
}  // namespace vx::testing
