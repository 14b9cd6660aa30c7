/*
 * The tests fix the results of the scalar helpers at their awkward points: angle wrap-around,
 * exact arrival at a target, halves, zero lengths, NaN and values too large for an int. Most cases
 * are worked by hand and independent of one another. SmoothDamp is the exception, as it is run
 * frame by frame with a velocity that the caller keeps between calls.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "platform/math/Mathf.h"

namespace vx {
namespace {

TEST(MathfTest, DeltaAngleTakesTheShortWayRound) {
    struct Case {
        float current, target, expected;
    };
    // Results lie above -180 and up to 180 inclusive, so half a turn comes out as +180 even for a
    // target of -180. For example, 10 to 350 is 340, and taking off a full turn gives -20.
    const Case cases[] = {
        {0, 90, 90},    {10, 350, -20},  {350, 10, 20},       {0, 180, 180},
        {0, -180, 180}, {0, 540, 180},   {720, 10, 10},       {-10, 10, 20},
        {179, -179, 2}, {-179, 179, -2}, {0, -90.5f, -90.5f}, {1e4f, 1e4f + 30, 30},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-3f)
            << c.current << " -> " << c.target;
}

TEST(MathfTest, LerpAngleAndMoveTowardsAngleWrap) {
    // The result is the start plus t times the short difference and is not wrapped: 350 + 0.5 * 20
    // = 360. From 0 to 270 the short way is -90, so halfway is -45.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 0.25f), 5);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 2.0f), 370);  // t is clamped
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0, 270, 0.5f), -45);

    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10, 350, 5), 5);
    // The remaining 20 degrees fit in the step, so the target is returned as given, 10 and not
    // 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(0, 720, 5), 720);  // Already there modulo 360.
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(10, 0, 3), 7);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 30), 10);
    // A negative step moves away from the target, and no limit stops it on that side.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, -3), -3);
    float v = 0;
    // The steps go 0.3, 0.6, 0.9 and then land on the target, since the 0.1 left is less than a
    // step. The exact comparison holds because the target itself is returned, not a sum.
    for (int i = 0; i < 5; ++i) v = Mathf::MoveTowards(v, 1, 0.3f);
    EXPECT_EQ(v, 1.0f);
}

TEST(MathfTest, RepeatAndPingPong) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat wraps into 0 up to but not including length, so t = 3 gives 0. PingPong has a period
    // of twice the length and folds the second half back: 4 gives 6 - 4 = 2, and -1 counts as 5,
    // which gives 1.
    const Case cases[] = {
        {0, 3, 0, 0}, {1, 3, 1, 1},  {3, 3, 0, 3},  {4, 3, 1, 2},
        {7, 3, 1, 1}, {-1, 3, 2, 1}, {-4, 3, 2, 2}, {5.5f, 2, 1.5f, 1.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t << " % " << c.length;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t << ", " << c.length;
    }
    // A tiny negative value must not round up to length itself.
    float r = Mathf::Repeat(-1e-9f, 360);
    // As a float, 360 - 1e-9 rounds to 360, so adding the length to a negative remainder is not
    // enough to stay below it.
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 360.0f);
    // Documented fallbacks instead of NaN.
    EXPECT_EQ(Mathf::Repeat(5, 0), 0.0f);
    EXPECT_EQ(Mathf::Repeat(5, -2), 0.0f);
    EXPECT_EQ(Mathf::Repeat(std::numeric_limits<float>::quiet_NaN(), 3), 0.0f);
    EXPECT_EQ(Mathf::PingPong(5, 0), 0.0f);
}

TEST(MathfTest, LerpClampsAndInverseLerpHandlesEqualEnds) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 2), 4);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 2), 6);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 5), 0.5f);
    // Reversed ends work because both differences change sign: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 0, 2.5f), 0.75f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 20), 1);
    // Equal ends would divide zero by zero, so the result is fixed at 0.
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);
}

TEST(MathfTest, RoundsHalfToEvenAndIntConversionsSaturate) {
    struct Case {
        float in, out;
    };
    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2. For -0.5 a negative zero also
    // passes, as it compares equal to 0.
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2}, {3.5f, 4}, {-0.5f, 0},
                          {-1.5f, -2}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}};
    for (const Case& c : cases) EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    // Converting an out-of-range float to int is undefined in C++, so these results depend on a
    // check before the cast: too large or small gives the nearest int limit, and NaN gives 0.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(std::numeric_limits<float>::infinity()), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MathfTest, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The allowed gap grows with the values: 0.5 passes at a million, while 0.00001 is too much at
    // 1. Next to zero even 1e-10 counts as different.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-10f));
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    float pos = 0, vel = 0, previous = 0;
    for (int i = 0; i < 300; ++i) {
        // The velocity is read and updated by the call, so it must be the same variable on each
        // step. 300 steps of 1/60 are five seconds, and the position may neither fall back nor
        // pass 10.
        pos = Mathf::SmoothDamp(pos, 10, vel, 0.3f, 1.0f / 60.0f);
        ASSERT_GE(pos, previous) << "step " << i;
        ASSERT_LE(pos, 10.0f) << "step " << i;
        previous = pos;
    }
    EXPECT_NEAR(pos, 10.0f, 1e-3f);

    // Speed cap: two seconds at 1 unit/s cannot cover much more than 2 units.
    pos = 0, vel = 0;
    // The overload with six arguments takes the speed cap before the time step. Velocity is reset
    // first so that the earlier run does not leak in.
    for (int i = 0; i < 120; ++i) pos = Mathf::SmoothDamp(pos, 10, vel, 0.3f, 1.0f, 1.0f / 60.0f);
    EXPECT_GT(pos, 1.0f);
    EXPECT_LT(pos, 2.2f);

    vel = 3;
    // With no time passed, position and velocity both stay as they are, so a zero time step must
    // not reach a division.
    EXPECT_EQ(Mathf::SmoothDamp(4, 10, vel, 0.3f, 0.0f), 4.0f);
    EXPECT_EQ(vel, 3.0f);
}

}  // namespace
}  // namespace vx
