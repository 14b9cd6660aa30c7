/*
 * The tests cover per-channel arithmetic on float colours and their conversion to and from 8-bit
 * channels. Float colours may go beyond 1, and the limits are applied on conversion to Color32.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/math/Color.h"

namespace vx {
namespace {

TEST(ColorTest, ArithmeticAndLerp) {
    Color c(0.2f, 0.4f, 0.6f, 0.8f);
    EXPECT_EQ(c * Color::white(), c);
    EXPECT_EQ(c * Color(0.5f, 0.5f, 0.5f, 0.5f), Color(0.1f, 0.2f, 0.3f, 0.4f));
    // Sums are not clamped, so channels of 1.2 and 1.6 survive.
    EXPECT_EQ(c + c, Color(0.4f, 0.8f, 1.2f, 1.6f));
    EXPECT_EQ(c * 2.0f, c + c);
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1));
    // Here t = 4 is clamped to 1 and gives the end colour. The unclamped form below goes on past
    // gray: 0 + 2 * 0.5 = 1.
    EXPECT_EQ(Color::Lerp(Color::clear(), Color::white(), 4), Color::white());
    EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color::gray(), 2), Color::white());
    EXPECT_NE(Color::red(), Color(0.999f, 0, 0, 1));
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color().a, 1.0f);
}

TEST(ColorTest, Color32ConversionRoundsAndClamps) {
    struct Case {
        Color in;
        Color32 out;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Channels are multiplied by 255 and rounded to the nearest: 127.5 gives 128, 0.51 gives 1 and
    // 254.49 gives 254. Values outside 0..1 are clamped first, and NaN becomes 0.
    const Case cases[] = {
        {Color::white(), {255, 255, 255, 255}},
        {Color(0.5f, 0.002f, 0.998f, 0), {128, 1, 254, 0}},
        {Color(-1, 2, nan, 1), {0, 255, 0, 255}},
    };
    for (const Case& c : cases) EXPECT_EQ(Color32(c.in), c.out) << c.in;
    // A byte must survive the trip to float and back, including both ends and the middle, where a
    // rounding slip would show.
    for (int v : {0, 1, 127, 128, 254, 255}) {
        Color32 c(static_cast<std::uint8_t>(v), 0, 0, 255);
        EXPECT_EQ(Color32(Color(c)), c) << v;
    }
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 100, 10, 255), 0.5f),
              Color32(128, 50, 5, 128));
}

}  // namespace
}  // namespace vx
