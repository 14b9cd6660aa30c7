/*
 * Steps a filling bar frame by frame and checks on which frame it stops, how full it is and that
 * it stays there. The image's fill follows fromValue, which grows by 0.15 a frame on a scale where
 * 10 is a full bar.
 */
#include <gtest/gtest.h>

#include "game/ui/BarFillAnimation.h"
#include "platform/ui/Image.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

struct FillCase {
    const char* name;
    // The two use different scales: from counts tenths of the bar, to is a fraction of it.
    float from, to;
    int frames;  // frames that add to the fill
    float fill;  // where it stops
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

// HalfBar reaches 33 x 0.15 = 4.95, a fill of 0.495, and needs a 34th frame for 5.1, or 0.51.
// FromPart goes 2 + 7 x 0.15 = 3.05, or 0.305.
const FillCase kFills[] = {
    {"HalfBar", 0, 0.5f, 34, 0.51f},
    {"FromPart", 2, 0.3f, 7, 0.305f},
    {"AlreadyPast", 6, 0.5f, 0, 0.25f},  // the image keeps its own fill
};

class BarFillAnimationTest : public UiFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(BarFillAnimationTest, FillsAFifteenthOfATenthEachFrameUntilPastTheTarget) {
    const FillCase& c = GetParam();
    GameObject* g = Make("Bar");
    auto* image = g->AddComponent<Image>();
    image->SetFillAmount(0.25f);
    auto* bar = g->AddComponent<BarFillAnimation>();
    bar->fromValue = c.from;
    bar->toValue = c.to;
    // With no filling frames there is no earlier frame to check, and the step count would be -1.
    if (c.frames > 0) {
        engine.Step(c.frames - 1);
        EXPECT_LT(image->fillAmount(), c.fill - 0.01f);
    }
    engine.Step(1);
    EXPECT_NEAR(image->fillAmount(), c.fill, 1e-4f);
    engine.Step(20);
    EXPECT_NEAR(image->fillAmount(), c.fill, 1e-4f) << "stopped";
    // The 20 extra frames must not have advanced the counter either.
    EXPECT_NEAR(bar->fromValue, c.from + 0.15f * static_cast<float>(c.frames), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BarFillAnimationTest, ::testing::ValuesIn(kFills),
                         [](const ::testing::TestParamInfo<FillCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vx::testing
