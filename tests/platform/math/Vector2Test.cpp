/*
 * Checks angles, lengths, clamped moves and equality of the 2D vector against small hand-worked
 * values.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/math/Vector2.h"

namespace vx {
namespace {

TEST(Vector2Test, AnglesAreInDegreesAndCounterClockwisePositive) {
    EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2::up()), 90, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2(2, 0), Vector2(-1, -1)), 135, 1e-4f);
    // A zero vector has no direction; the angle is defined as 0.
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90, 1e-4f);
    // Just below the negative x axis the sign flips: -180 + 0.06 is about -179.94.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2(-1, -0.001f)), -179.94f, 1e-2f);
}

TEST(Vector2Test, LengthsAndMoves) {
    EXPECT_FLOAT_EQ(Vector2(3, 4).magnitude(), 5);
    EXPECT_EQ(Vector2(3, 4).normalized(), Vector2(0.6f, 0.8f));
    // Too short to give a reliable direction, so it normalises to zero.
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::zero());
    // The distance is 5, so a step of 2.5 goes halfway; the 6 below would pass the target and
    // stops there.
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero(), Vector2(3, 4), 2.5f), Vector2(1.5f, 2));
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero(), Vector2(3, 4), 6), Vector2(3, 4));
    EXPECT_EQ(Vector2::ClampMagnitude(Vector2(0, 9), 3), Vector2(0, 3));
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
    // The fraction 3 is clamped to 1.
    EXPECT_EQ(Vector2::Lerp(Vector2::zero(), Vector2(2, 2), 3), Vector2(2, 2));
    EXPECT_NE(Vector2(1, 1), Vector2(1, 1.0001f));
    Vector2 v;
    EXPECT_THROW(v[2], std::out_of_range);
}

}  // namespace
}  // namespace vx
