/*
 * Checks the loading screen at two levels: the static functions that turn load progress into a bar
 * fill and a percentage, and the running screen that loads the scene named in Loading::nextlevel.
 * The target is set before the screen is created, and the tests then step the engine until the
 * active scene changes. An empty or unknown target has to end in the main menu.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/menus/Loading.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/CaseName.h"
#include "tests/game/menus/MenuFixture.h"

namespace vx::testing {
namespace {

// The bar is progress x 1.15, held at 1: 0.9 gives 1.035 and so 1. The label is progress x 111.5,
// rounded and not held at 100: 0.9 gives 100.35 and so 100, while 1.0 gives 111.5 and so 112.
struct LoadingProgressCase {
    const char* name;
    float progress;
    float bar;
    int percent;
};
void PrintTo(const LoadingProgressCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadingNumbersTest : public ::testing::TestWithParam<LoadingProgressCase> {};

TEST_P(LoadingNumbersTest, BarAndLabelFollowTheProgress) {
    const LoadingProgressCase& c = GetParam();
    EXPECT_FLOAT_EQ(Loading::BarValue(c.progress), c.bar);
    EXPECT_EQ(Loading::ShownPercent(c.progress), c.percent);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, LoadingNumbersTest,
    ::testing::Values(LoadingProgressCase{"Nothing", 0.0f, 0.0f, 0},
                      // 45 x 1.115 = 50.175.
                      LoadingProgressCase{"Almost half", 0.45f, 0.45f * 1.15f, 50},
                      // The bar is full and the label says 100 while the scene still loads.
                      LoadingProgressCase{"Loaded but not switched", 0.9f, 1.0f, 100},
                      LoadingProgressCase{"Done", 1.0f, 1.0f, 112}),
    [](const auto& info) { return vx::test::CaseName(info.param.name); });

TEST(LoadingRoundingTest, TheLabelRoundsToTheNearestWholeNumber) {
    // The fractions lie on both sides of one half, so neither cutting off nor rounding up would
    // pass all four.
    EXPECT_EQ(Loading::ShownPercent(0.1f), 11);  // 11.15
    EXPECT_EQ(Loading::ShownPercent(0.3f), 33);  // 33.45
    EXPECT_EQ(Loading::ShownPercent(0.5f), 56);  // 55.75
    EXPECT_EQ(Loading::ShownPercent(0.8f), 89);  // 89.2
}

class LoadingTest : public MenuFixture {
  protected:
    Loading* screen() { return Loading::instance.get(); }
    Image* bar() { return Get<Image>("/Canvas/Bar/Fill"); }
};

TEST_F(LoadingTest, AnEmptyTargetLoadsTheMainMenu) {
    Loading::nextlevel.clear();
    Load("0_Loading");
    // The screen writes its fallback into the static itself, so a later visit finds a real target
    // there.
    EXPECT_EQ(Loading::nextlevel, "0_MenuScene");
    EXPECT_TRUE(WaitForScene("0_MenuScene")) << Dump();
    EXPECT_EQ(Loading::nextlevel, "0_MenuScene") << "the target stays for the next visit";
}

TEST_F(LoadingTest, TheBarLabelAndSliderMoveOverSeveralFramesBeforeTheSwitch) {
    Loading::nextlevel = "0_SelectMode";
    Load("0_Loading");
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(Loading::Instance(), screen());
    EXPECT_FLOAT_EQ(screen()->progressScaleValue, 0);
    engine.Advance(0.1);  // the load begins 0.1 s after the screen
    std::vector<float> fills;
    // The limit of 60 frames ends the loop if the switch does not come; the scene check below then
    // fails instead of the test hanging.
    while (engine.activeSceneName() == "0_Loading" && fills.size() < 60) {
        engine.Step();
        // Looked at again after the step, because that step may have switched scenes, and then the
        // bar is no longer there to be read.
        if (engine.activeSceneName() == "0_Loading") fills.push_back(bar()->fillAmount());
    }
    EXPECT_EQ(engine.activeSceneName(), "0_SelectMode");
    ASSERT_GE(fills.size(), 5u) << "the bar is seen filling";
    // Equal neighbours are allowed, since a frame may bring no progress; the comparison of last
    // and first shows that the bar moved at all.
    for (size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]);
    EXPECT_GT(fills.back(), fills.front());
}

TEST_F(LoadingTest, TheLabelAndSliderShowTheRoundedPercentage) {
    Loading::nextlevel = "0_SelectMode";
    Load("0_Loading");
    engine.Advance(0.1);
    // Lets the load get under way, so that the operation exists and its progress is above 0.
    for (int i = 0; i < 4; ++i) engine.Step();
    ASSERT_NE(screen()->AsyncOperationObj, nullptr);
    // The screen shows, in a frame, the progress the load had reached by then.
    const float p = screen()->AsyncOperationObj->progress;
    ASSERT_GT(p, 0);
    // p is read before this step on purpose: read afterwards, it could already be ahead of what
    // the widgets show.
    engine.Step();
    const int n = Loading::ShownPercent(p);
    EXPECT_EQ(Get<Text>("/Canvas/Progress")->text, "Loading " + std::to_string(n) + "%");
    EXPECT_FLOAT_EQ(Get<Slider>("/Canvas/Slider")->value(), static_cast<float>(n));
    EXPECT_FLOAT_EQ(bar()->fillAmount(), Loading::BarValue(p));
}

TEST_F(LoadingTest, OneOfTheBackgroundsShows) {
    Loading::nextlevel = "0_SelectMode";
    Load("0_Loading");
    int shown = 0;
    // Shown gives a bool, so the sum counts the visible backgrounds.
    for (int i = 1; i <= 3; ++i) shown += Shown("/Canvas/Backgrounds/Bg" + std::to_string(i));
    EXPECT_EQ(shown, 1);
    // randomBg counts from 0 and the object names from 1.
    EXPECT_TRUE(Shown("/Canvas/Backgrounds/Bg" + std::to_string(screen()->randomBg + 1)));
}

TEST_F(LoadingTest, ATargetOutsideTheBuildListFallsBackToTheMenu) {
    Loading::nextlevel = "0_Nowhere";
    Load("0_Loading");
    EXPECT_TRUE(WaitForScene("0_MenuScene")) << Dump();
    // The log has to name the rejected target, because the scene alone would look the same as
    // after an empty one.
    EXPECT_NE(Dump().find("Loading: the scene '0_Nowhere' could not be loaded; opening the main "
                          "menu instead"),
              std::string::npos)
        << Dump();
}

TEST_F(LoadingTest, AScreenWithoutBackgroundsStillLoads) {
    Loading::nextlevel = "0_SelectMode";
    // A screen built in code, without backgrounds or widgets.
    ASSERT_TRUE(engine.LoadSceneNow("0_Splash"));
    GameObject* g = engine.CreateObject("BareLoading");
    // No widget or background exists for this component to find, so it must start and finish the
    // load without them.
    g->AddComponent<Loading>();
    engine.Step();
    EXPECT_TRUE(WaitForScene("0_SelectMode")) << Dump();
}

}  // namespace
}  // namespace vx::testing
