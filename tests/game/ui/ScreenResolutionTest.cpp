/*
 * Checks that ScreenResolution rescales the pixel insets of the textures below it from a 1280 x
 * 800 layout to the actual screen. Each case starts its own engine at the case's size, builds a
 * small object tree, gives every texture the same inset and runs one step before comparing. A
 * texture outside the tree acts as the control and must keep its inset.
 */
#include <gtest/gtest.h>

#include "game/ui/ScreenResolution.h"
#include "platform/core/Core.h"
#include "platform/render/ScreenTexture.h"

namespace vx::testing {
namespace {

struct ScreenCase {
    const char* name;
    int width, height;
    Rect layout, expected;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

const ScreenCase kScreens[] = {
    {"Wider", 1920, 1200, {64, 40, 128, 80}, {96, 60, 192, 120}},
    {"Same", 1280, 800, {64, 40, 128, 80}, {64, 40, 128, 80}},
    {"Narrow", 640, 480, {-64, 0, 128, 80}, {-32, 0, 64, 48}},
};

class ScreenResolutionTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenResolutionTest, RescalesEveryTextureUnderItFromTheLayoutScreen) {
    const ScreenCase& c = GetParam();
    EngineConfig cfg;
    cfg.settingsOverrides = {{"screenWidth", c.width}, {"screenHeight", c.height}};
    Engine engine(cfg);
    GameObject* hud = engine.CreateObject("Hud");
    auto* layout = hud->AddComponent<ScreenResolution>();
    auto* shown = engine.CreateObject("Shown", hud)->AddComponent<ScreenTexture>();
    GameObject* hiddenObject = engine.CreateObject("Hidden", hud);
    auto* hidden = engine.CreateObject("Deeper", hiddenObject)->AddComponent<ScreenTexture>();
    hiddenObject->SetActive(false);
    auto* outside = engine.CreateObject("Outside")->AddComponent<ScreenTexture>();
    for (ScreenTexture* t : {shown, hidden, outside}) t->pixelInset = c.layout;
    engine.Step();
    EXPECT_EQ(shown->pixelInset, c.expected);
    EXPECT_EQ(hidden->pixelInset, c.expected) << "hidden ones too, for when they show";
    EXPECT_EQ(outside->pixelInset, c.layout);
    EXPECT_EQ(layout->allTextures.size(), 2u);
    // An inset x of 64 gives a divisor of 20, and 1920 / 20 is the 96 that "Wider" expects.
    EXPECT_FLOAT_EQ(layout->DivideX, c.layout.x != 0 ? 1280 / c.layout.x : 0) << "0 stays 0";
    EXPECT_FLOAT_EQ(layout->DivideHeight, 800 / c.layout.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenResolutionTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vx::testing
