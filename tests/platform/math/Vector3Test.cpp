/*
 * Covers the 3D vector: handedness, tolerant equality, angles, stepping towards a target,
 * projection and conversions. Because == accepts small differences, tests that need an exact
 * result compare single components or the squared length instead. Quaternions supply turned
 * vectors, so the sign and size of angles are checked against the same rotation sense that
 * rotations use.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "tests/platform/math/MathTestHelpers.h"

namespace vx {
namespace {

using test::Near;

// The axes are X right, Y up and Z forward, and each cyclic pair gives the third. Swapping the
// operands flips the result, as the last case shows.
TEST(Vector3Test, CrossFollowsTheLeftHandRule) {
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward()));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right()));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up()));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back()));
}

// The limit lies between 5e-6 and about 1.1e-5. In the last case each axis is off by only 8e-6,
// but the distance is 8e-6 * sqrt(2), about 1.13e-5.
TEST(Vector3Test, EqualityIsApproximate) {
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1 + 5e-6f, 2, 3));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1 + 2e-5f, 2, 3));
    EXPECT_NE(Vector3(0, 0, 0), Vector3(8e-6f, 0, 8e-6f));  // Distance counts, not per axis.
}

TEST(Vector3Test, NormalizedReturnsZeroForDegenerateVectors) {
    EXPECT_TRUE(Near(Vector3(0, 3, 4).normalized(), Vector3(0, 0.6f, 0.8f), 1e-6f));
    // The squared length is compared with 0 because vector equality would also accept a tiny
    // leftover.
    EXPECT_EQ(Vector3::zero().normalized().sqrMagnitude(), 0.0f);
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized().sqrMagnitude(), 0.0f);
    Vector3 v(0, 0, 7);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.z, 1.0f);
}

TEST(Vector3Test, AngleIsUnsignedAndPreciseForSmallAngles) {
    struct Case {
        Vector3 from, to;
        float expected;
    };
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), 90},
        {Vector3::forward(), Vector3::back(), 180},
        {Vector3(0, 0, 2), Vector3(0, 5, 5), 45},
        {Vector3::up(), Vector3(1, -1, 0), 135},
        {Vector3::zero(), Vector3::up(), 0},
        // acos of the dot product would round this to 0 or 0.02.
        {Vector3::forward(), Quaternion::Euler(0, 0.01f, 0) * Vector3::forward(), 0.01f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, 1e-4f) << c.from << " " << c.to;
        // An unsigned angle must not depend on the order of its arguments.
        EXPECT_NEAR(Vector3::Angle(c.to, c.from), c.expected, 1e-4f);
    }
}

TEST(Vector3Test, SignedAngleMatchesRotationSense) {
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90,
                1e-4);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90,
                1e-4);
    Vector3 axis = Vector3(1, 2, -1).normalized();
    // Removing the part along the axis makes v perpendicular to it. Otherwise v would sweep a
    // cone, and the angle between start and end would be smaller than the turn.
    Vector3 v = Vector3::ProjectOnPlane(Vector3(3, 0, 1), axis);
    for (float deg : {-170.0f, -30.0f, 45.0f, 120.0f}) {
        Vector3 rotated = Quaternion::AngleAxis(deg, axis) * v;
        EXPECT_NEAR(Vector3::SignedAngle(v, rotated, axis), deg, 1e-3f) << deg;
    }
}

TEST(Vector3Test, MoveTowardsStopsExactlyAtTarget) {
    Vector3 target(3, 4, 0);
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero(), target, 1), Vector3(0.6f, 0.8f, 0)));
    // The distance is 5, so this step slightly overshoots and must return the target itself.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), target, 5.0001f).x, 3.0f);
    Vector3 v;
    int steps = 0;
    // Compares the components exactly, since == would end the loop as soon as v came close. The
    // limit of 100 keeps a failure from hanging.
    while (!(v.x == target.x && v.y == target.y) && steps < 100) {
        v = Vector3::MoveTowards(v, target, 0.7f);
        ASSERT_LE(v.magnitude(), 5.0f + 1e-5f);
        ++steps;
    }
    EXPECT_EQ(steps, 8);  // ceil(5 / 0.7)
}

TEST(Vector3Test, RotateTowardsLimitsTurnAndLength) {
    const float quarter = Mathf::PI / 4;
    // The two limits act separately: the direction turns 45 degrees, half of the way, while the
    // length grows from 1 towards 3 by at most 0.5. The turn is given in radians, although Angle
    // returns degrees.
    Vector3 r = Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 3, quarter, 0.5f);
    EXPECT_TRUE(Near(r, Vector3(1, 0, 1).normalized() * 1.5f));

    // Within both limits: exactly the target.
    r = Vector3::RotateTowards(Vector3::forward(), Vector3(1, 0, 1) * 2, 1.0f, 5.0f);
    // The turn needed is about 0.785 radians, below 1, and the growth from 1 to 2.83 is below 5.
    EXPECT_TRUE(Near(r, Vector3(2, 0, 2), 1e-5f));

    // Opposite directions still turn by the requested amount.
    r = Vector3::RotateTowards(Vector3::forward(), Vector3::back(), quarter, 0);
    // Opposite vectors define no unique plane to turn in, so only the angle is checked and not the
    // direction taken.
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), r), 45, 1e-3f);
    EXPECT_NEAR(r.magnitude(), 1, 1e-5f);

    // Negative delta turns away, but no further than opposite.
    r = Vector3::RotateTowards(Vector3::forward(), Vector3::right(), -quarter, 0);
    // Starting 90 degrees from the target, turning 45 away gives 135. The -10 radians below would
    // go round more than once and stops at 180.
    EXPECT_NEAR(Vector3::Angle(r, Vector3::right()), 135, 1e-3f);
    r = Vector3::RotateTowards(Vector3::forward(), Vector3::right(), -10, 0);
    EXPECT_NEAR(Vector3::Angle(r, Vector3::right()), 180, 1e-3f);

    // A zero vector has no direction to turn; it moves in a straight line.
    EXPECT_TRUE(
        Near(Vector3::RotateTowards(Vector3::zero(), Vector3(0, 4, 0), 0.1f, 1), Vector3(0, 1, 0)));

    // Stepping never passes the target direction.
    Vector3 v = Vector3::forward();
    const Vector3 target = Vector3(-1, 1, -0.2f);
    float previous = Vector3::Angle(v, target);
    // The target is about 98 degrees away, or 1.71 radians, and the length grows by about 0.43.
    // That takes 18 steps for the turn and 5 for the length, so 40 are enough to arrive and then
    // stay.
    for (int i = 0; i < 40; ++i) {
        v = Vector3::RotateTowards(v, target, 0.1f, 0.1f);
        float angle = Vector3::Angle(v, target);
        ASSERT_LE(angle, previous + 1e-4f);
        previous = angle;
    }
    EXPECT_TRUE(Near(v, target, 1e-5f));
}

TEST(Vector3Test, ProjectionReflectionAndClamp) {
    Vector3 v(2, 3, 4);
    // The axis need not have unit length: 30 / 100 * 10 = 3.
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3(0, 10, 0)), Vector3(0, 3, 0)));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3(0, 10, 0)), Vector3(2, 0, 4)));
    // Projecting on a zero vector gives zero instead of a division by 0.
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3::zero()), Vector3::zero()));
    // The part along the normal is -1, and subtracting it twice turns (1, -1, 0) into (1, 1, 0).
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0)));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 0, 10), 2), Vector3(0, 0, 2)));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 0, 1), 2), Vector3(0, 0, 1)));
    // A negative limit counts as 0; used as it stands, it would reverse the vector.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 0, 1), -2), Vector3::zero()));
    EXPECT_TRUE(Near(Vector3::Scale(v, Vector3(2, -1, 0)), Vector3(4, -3, 0)));
    EXPECT_TRUE(Near(Vector3::Min(v, Vector3(3, 1, 5)), Vector3(2, 1, 4)));
    EXPECT_TRUE(Near(Vector3::Max(v, Vector3(3, 1, 5)), Vector3(3, 3, 5)));
    // Both up and right are included because a method that crosses with one fixed axis would get a
    // zero vector for one of them.
    for (Vector3 n :
         {Vector3::up(), Vector3(0, 0.95f, 0.1f), Vector3(3, -2, 1), Vector3::right()}) {
        Vector3 p = Vector3::AnyPerpendicular(n);
        EXPECT_NEAR(p.magnitude(), 1, 1e-5f);
        EXPECT_NEAR(Vector3::Dot(p, n), 0, 1e-5f);
    }
}

TEST(Vector3Test, ConversionsAndIndexing) {
    // A Vector2 converts by itself with z = 0, while the way back drops z and is written as a
    // cast.
    Vector3 v = Vector2(1, 2);
    EXPECT_EQ(v.z, 0.0f);
    Vector2 flat = static_cast<Vector2>(Vector3(4, 5, 6));
    EXPECT_EQ(flat.x, 4.0f);
    EXPECT_EQ(flat.y, 5.0f);
    v[2] = 9;
    EXPECT_EQ(v.z, 9.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(v[-1], std::out_of_range);
    Vector3 w(1, 1, 1);
    w += Vector3(1, 2, 3);
    w *= 2;
    w -= Vector3(1, 1, 1);
    w /= 2;
    // Step by step: (2, 3, 4), then (4, 6, 8), then (3, 5, 7), then halved.
    EXPECT_TRUE(Near(w, Vector3(1.5f, 2.5f, 3.5f)));
    EXPECT_TRUE(Near(-w, Vector3(-1.5f, -2.5f, -3.5f)));
}

}  // namespace
}  // namespace vx
