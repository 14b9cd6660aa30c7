/*
 * Fixes the rotation conventions of the quaternion and its behaviour at the hard spots: gimbal
 * lock, opposite directions, tiny angles, and zero or non-finite input. Expected values come from
 * directions on the world axes worked by hand, from a second construction of the same rotation, or
 * from converting to angles and back. Two local helpers supply the negated twin of a quaternion
 * and check the range of Euler angles. The last test compares vector rotation bit for bit with a
 * plain scalar formula.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "platform/math/Quaternion.h"
#include "tests/platform/math/MathTestHelpers.h"

namespace vx {
namespace {

using test::Near;
using test::SameRotation;

// Negating all four components leaves the rotation unchanged, because the quaternion enters twice
// when it turns a vector. Tests use this to pass in the other of the two spellings of one
// rotation.
Quaternion Negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// The range is half-open: 0 is allowed and 360 is not, so that one direction does not get two
// values. A NaN fails as well, since both comparisons with it are false.
void ExpectInRange(Vector3 e) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(e[i], 0.0f) << e;
        EXPECT_LT(e[i], 360.0f) << e;
    }
}

TEST(QuaternionTest, EulerAxesAndOrder) {
    struct Case {
        Vector3 euler, in, expected;
    };
    const Vector3 R = Vector3::right(), U = Vector3::up(), F = Vector3::forward();
    // For {90, 90, 0} the pitch sends forward to down first, and the yaw about the vertical then
    // leaves down alone. The other way round, the yaw would give right, which a pitch about the
    // right axis cannot move.
    const Case cases[] = {
        {{0, 90, 0}, F, R},  // Yaw right.
        {{0, 90, 0}, R, Vector3::back()},
        {{90, 0, 0}, F, Vector3::down()},  // Pitch down.
        {{90, 0, 0}, U, F},
        {{0, 0, 90}, R, U},  // Roll.
        {{0, 0, 90}, U, Vector3::left()},
        {{30, 0, 0}, F, Vector3(0, -0.5f, std::sqrt(3.0f) / 2)},
        // Z, then X, then Y: a wrong order gives right, back, and up respectively.
        {{90, 90, 0}, F, Vector3::down()},
        {{90, 90, 0}, U, R},
        {{90, 0, 90}, R, F},
        {{0, 90, 90}, R, U},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.expected)) << "Euler" << c.euler;

    for (Vector3 e : {Vector3(10, 20, 30), Vector3(-75, 200, 95), Vector3(90, 45, -30)}) {
        // The rightmost factor acts first, so this reads as roll about forward, then pitch about
        // right, then yaw about up.
        Quaternion composed = Quaternion::AngleAxis(e.y, U) * Quaternion::AngleAxis(e.x, R) *
                              Quaternion::AngleAxis(e.z, F);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed)) << e;
    }
}

TEST(QuaternionTest, EulerAnglesRoundTripsCanonicalAngles) {
    // Each x lies below 90 or above 270, and the other angles are within [0, 360), so these are
    // already in the form that eulerAngles returns and must come back unchanged.
    const Vector3 cases[] = {
        {0, 0, 0},       {10, 20, 30},     {45, 135, 225}, {300, 10, 350}, {0, 359.5f, 0},
        {89.9f, 30, 40}, {270.1f, 10, 20}, {60, 180, 180}, {1, 0.001f, 2}, {359, 359, 359},
    };
    for (Vector3 e : cases) {
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        // Compare on the circle so 0 and 359.9999 are neighbours.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(Mathf::DeltaAngle(back[i], e[i]), 0, 0.01f) << e << " -> " << back;
        // The comparison on the circle would accept 360 in place of 0, so the range needs its own
        // check.
        ExpectInRange(back);
    }
}

TEST(QuaternionTest, EulerAnglesNormalisesNegativeAndLargeInput) {
    struct Case {
        Vector3 in, expected;
    };
    // Angles wrap by whole turns: 750 - 720 = 30 and -30 + 360 = 330. A pitch of 120 is rewritten
    // as 180 - 120 = 60 with yaw and roll both turned by 180.
    const Case cases[] = {
        {{-30, -45, -10}, {330, 315, 350}},
        {{0, 750, -360}, {0, 30, 0}},
        {{-1e-3f, 0, 0}, {359.999f, 0, 0}},
        // x beyond +-90 has a second representation; only the one with x in [-90, 90] comes out.
        {{120, 0, 0}, {60, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
    };
    for (const Case& c : cases) {
        Vector3 out = Quaternion::Euler(c.in).eulerAngles();
        EXPECT_TRUE(Near(out, c.expected, 2e-3f)) << c.in << " -> " << out;
    }
    // Tiny negative angles must not come back as 360.
    ExpectInRange(Quaternion::Euler(0, -1e-6f, 0).eulerAngles());
    // This yaw is about -1.1e-7 degrees. Floats just below 360 are about 3e-5 apart, so simply
    // adding 360 would round to 360 itself and leave the allowed range.
    ExpectInRange(Quaternion(0, -1e-9f, 0, 1).eulerAngles());
}

// With the pitch at 90 or 270, yaw and roll turn about the same line, so a rotation no longer
// determines them separately. The convention is to return a roll of exactly 0 and let the yaw
// carry the combined turn.
TEST(QuaternionTest, EulerAnglesAtGimbalLockPutsEverythingInYaw) {
    struct Case {
        Vector3 in;
        float x, y;
    };
    // At x = 90 only y - z matters, at x = 270 only y + z.
    const Case cases[] = {{{90, 45, 30}, 90, 15},
                          {{90, 10, 40}, 90, 330},
                          {{270, 45, 30}, 270, 75},
                          {{-90, 0, -20}, 270, 340}};
    // Worked through: 45 - 30 = 15, 10 - 40 = -30 which wraps to 330, 45 + 30 = 75, and 0 + (-20)
    // = -20 which wraps to 340.
    for (const Case& c : cases) {
        Quaternion q = Quaternion::Euler(c.in);
        Vector3 out = q.eulerAngles();
        EXPECT_NEAR(Mathf::DeltaAngle(out.x, c.x), 0, 0.02f) << c.in << " -> " << out;
        EXPECT_NEAR(Mathf::DeltaAngle(out.y, c.y), 0, 0.02f) << c.in << " -> " << out;
        EXPECT_EQ(out.z, 0.0f) << c.in << " -> " << out;
        EXPECT_TRUE(SameRotation(Quaternion::Euler(out), q, 2e-4f)) << c.in << " -> " << out;
    }
}

TEST(QuaternionTest, EulerAnglesReproducesEveryRotationOnAGrid) {
    // Includes values at and within a hair of gimbal lock, where the angles are ill-conditioned
    // but the rotation they describe must still match.
    const float xs[] = {-270,   -135, -90, -45, 0,        30,  89.99f,  89.9999f, 90,
                        90.01f, 135,  180, 225, 269.999f, 270, 270.01f, 315,      400};
    // 18 pitches with 10 yaws and 10 rolls make 1800 rotations; steps of 55 from -180 end at 315.
    for (float x : xs)
        for (float y = -180; y <= 360; y += 55)
            for (float z = -180; z <= 360; z += 55) {
                Quaternion q = Quaternion::Euler(x, y, z);
                Vector3 out = q.eulerAngles();
                ExpectInRange(out);
                // The angles may differ from the input, so only the rotations are compared. ASSERT
                // ends the test at the first mismatch, which avoids a flood of messages from the
                // grid.
                ASSERT_TRUE(SameRotation(Quaternion::Euler(out), q, 2e-4f))
                    << Vector3(x, y, z) << " -> " << out;
            }
}

TEST(QuaternionTest, AngleAxisRoundTrip) {
    struct Case {
        float deg;
        Vector3 axis;
        float outDeg;
        Vector3 outAxis;
    };
    // The angle comes out between 0 and 180, with the axis flipped where needed: -60 about right
    // is 60 about left, and 300 about forward is 360 - 300 = 60 about back. The axis (2, 2, 0)
    // comes back with unit length.
    const Case cases[] = {
        {30, Vector3::up(), 30, Vector3::up()},
        {170, Vector3(2, 2, 0), 170, Vector3(1, 1, 0).normalized()},
        {-60, Vector3::right(), 60, Vector3::left()},
        {300, Vector3::forward(), 60, Vector3::back()},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::AngleAxis(c.deg, c.axis);
        float deg;
        Vector3 axis;
        q.ToAngleAxis(deg, axis);
        EXPECT_NEAR(deg, c.outDeg, 1e-3f) << c.deg << " about " << c.axis;
        EXPECT_TRUE(Near(axis, c.outAxis)) << c.deg << " about " << c.axis;
    }
    // Starting at -1 shows whether the output is written at all. The identity has no axis of its
    // own, so right is the agreed answer.
    float deg = -1;
    Vector3 axis;
    Quaternion::identity().ToAngleAxis(deg, axis);
    EXPECT_EQ(deg, 0.0f);
    EXPECT_TRUE(Near(axis, Vector3::right()));
    // A zero axis gives no direction to turn about, and the result is no rotation.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity()));
}

TEST(QuaternionTest, LookRotationAlignsForwardAndUp) {
    struct Case {
        Vector3 forward, up, expectedUp;
    };
    const Vector3 U = Vector3::up();
    // expectedUp is the requested up with its part along forward removed. For forward (0, 1, 1),
    // removing 0.5 * (0, 1, 1) from (0, 1, 0) leaves (0, 0.5, -0.5), which normalises to the value
    // listed.
    const Case cases[] = {
        {Vector3::forward(), U, U},
        {Vector3::right(), U, U},
        {Vector3::back(), U, U},
        {Vector3(1, 0, 1), U, U},
        {Vector3(0, 1, 1), U, Vector3(0, 1, -1).normalized()},
        {Vector3(0, -3, 0.001f), U, Vector3(0, 0.001f, 3).normalized()},  // Nearly down.
        {Vector3::forward(), Vector3::right(), Vector3::right()},
        {Vector3::forward(), Vector3(0, 1, 1), U},  // Up is made orthogonal.
        {Vector3(0, 0, 5), U, U},                   // Length does not matter.
        // Straight up/down: up is unusable, so the result is the pure pitch.
        {U, U, Vector3::back()},
        {Vector3(0, 2, 0), U, Vector3::back()},
        {Vector3::down(), U, Vector3::forward()},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f);
        EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized())) << c.forward;
        EXPECT_TRUE(Near(q * Vector3::up(), c.expectedUp)) << c.forward << " up " << c.up;
        // In these axes up cross forward is right, so the third axis follows from the other two
        // and is checked against them.
        EXPECT_TRUE(
            Near(q * Vector3::right(), Vector3::Cross(c.expectedUp, c.forward.normalized())))
            << c.forward;
    }
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    // Positive pitch turns down, so looking straight up is -90, written as 270.
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::up()), Quaternion::Euler(270, 0, 0)));
    // A roll of 90 takes up to left, so 270 is the one that takes up to right.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward(), Vector3::right()),
                             Quaternion::Euler(0, 0, 270)));
    // A zero forward has no direction, so the identity is returned.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
}

TEST(QuaternionTest, FromToRotationMapsDirections) {
    struct Case {
        Vector3 from, to;
    };
    // For opposite vectors the cross product is zero and gives no axis, and for (-1, 1e-4, 0) it
    // is nearly so; any half turn that maps one to the other is accepted. The pair along the same
    // direction must give no turn, whatever the lengths.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right()},    {Vector3::up(), Vector3(1, 1, 1)},
        {Vector3::forward(), Vector3::back()},     {Vector3::up(), Vector3::down() * 4},
        {Vector3::right(), Vector3(-1, 1e-4f, 0)}, {Vector3(2, 0, 0), Vector3(0.5f, 0, 0)},
        {Vector3(1, 2, 3), Vector3(-3, 0.5f, 2)},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized())) << c.from << " -> " << c.to;
        // Shortest: it turns by exactly the angle between them.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to),
                    1e-2f);
    }
    // A zero vector has no direction to start from, so nothing is turned.
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()),
                             Quaternion::identity()));
}

TEST(QuaternionTest, SlerpInterpolatesAtConstantSpeedAndClamps) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2), b));
    // Without the clamp, t = 2 carries on past the end to twice the arc, 180 degrees, and a
    // negative t runs backwards.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(
        SameRotation(Quaternion::SlerpUnclamped(a, b, -0.5f), Quaternion::Euler(0, -45, 0)));
    // -b is the same rotation; the short way round must still be taken.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, Negated(b), 0.5f), Quaternion::Euler(0, 45, 0)));
    // Halfway is where a normalised Lerp meets Slerp: by symmetry the middle of the chord points
    // at the middle of the arc. At other fractions of a wide arc the two differ.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, Negated(b), 0.5f), Quaternion::Euler(0, 45, 0)));

    // Uniform speed over a wide arc is what separates Slerp from Lerp.
    const Quaternion c = Quaternion::Euler(20, 160, -30);
    const Quaternion d = Quaternion::Euler(-40, -10, 60);
    float total = Quaternion::Angle(c, d);
    for (float t : {0.1f, 0.3f, 0.7f, 0.9f}) {
        Quaternion s = Quaternion::Slerp(c, d, t);
        // Checking the angle to both ends, t of the total and 1 - t of it, shows that the result
        // lies on the shortest arc and not merely at the right distance from one end.
        EXPECT_NEAR(Quaternion::Angle(c, s), total * t, 1e-2f) << t;
        EXPECT_NEAR(Quaternion::Angle(s, d), total * (1 - t), 1e-2f) << t;
    }
    Quaternion l = Quaternion::Lerp(c, d, 0.3f);
    // The chord between two unit quaternions runs inside the unit sphere, so Lerp has to restore
    // the length to 1.
    EXPECT_NEAR(Quaternion::Dot(l, l), 1, 1e-5f);
    // With equal ends the arc is 0, and dividing by its sine would produce NaN.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(c, c, 0.5f), c));
}

TEST(QuaternionTest, RotateTowardsStepsWithoutOvershoot) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::Euler(10, 170, 30);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, Quaternion::Euler(0, 90, 0), 30),
                             Quaternion::Euler(0, 30, 0)));
    Quaternion reached = Quaternion::RotateTowards(from, to, 1000);
    // A step larger than the remaining angle returns the target's own components, so they are
    // compared exactly.
    EXPECT_EQ(reached.x, to.x);
    EXPECT_EQ(reached.w, to.w);

    Quaternion q = from;
    float remaining = Quaternion::Angle(q, to);
    int steps = 0;
    // The loop ends only when the angle is exactly 0, which relies on the last step landing on the
    // target itself. The limit of 100 stops a method that merely creeps closer.
    while (Quaternion::Angle(q, to) > 0 && steps < 100) {
        q = Quaternion::RotateTowards(q, to, 10);
        float next = Quaternion::Angle(q, to);
        // Each step removes 10 degrees until fewer are left, and then the remainder drops to 0.
        ASSERT_NEAR(next, Mathf::Max(remaining - 10, 0.0f), 1e-2f) << "step " << steps;
        remaining = next;
        ++steps;
    }
    // A total that is no multiple of 10 needs one shorter step at the end, hence the rounding up.
    EXPECT_EQ(steps, static_cast<int>(std::ceil(Quaternion::Angle(from, to) / 10)));

    // Negative steps turn away, at most to 180 degrees from the target.
    const Quaternion y10 = Quaternion::Euler(0, 10, 0), y20 = Quaternion::Euler(0, 20, 0);
    // From a yaw of 10, turning 30 away from the target at 20 gives 10 - 30 = -20.
    EXPECT_TRUE(
        SameRotation(Quaternion::RotateTowards(y10, y20, -30), Quaternion::Euler(0, -20, 0)));
    // The start is already 10 away from the target, so a step of -500 stops after 170.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(y10, y20, -500), y20), 180, 1e-2f);
}

TEST(QuaternionTest, AngleInverseAndEquality) {
    const Quaternion q = Quaternion::Euler(30, -70, 110);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 180, 0)), 180,
                1e-3f);
    // The half angle is about 8.7e-5 radians and its cosine rounds to 1 in float, so taking the
    // arc cosine of the dot product would return 0 here.
    EXPECT_NEAR(Quaternion::Angle(q, q * Quaternion::Euler(0.01f, 0, 0)), 0.01f, 1e-4f);
    // Both signs mean the same rotation, so the angle between them is 0, not 360.
    EXPECT_EQ(Quaternion::Angle(q, Negated(q)), 0.0f);

    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
    Vector3 v(1, -2, 3);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    // The inverse must divide by the squared length. Flipping the signs of x, y and z alone would
    // make the product about (0, 0, 0, 4) instead of (0, 0, 0, 1).
    Quaternion doubled(q.x * 2, q.y * 2, q.z * 2, q.w * 2);
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(doubled) * doubled, Quaternion::identity()));
    // A squared length of 0 cannot be divided by, so the identity stands in.
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(Quaternion(0, 0, 0, 0)), Quaternion::identity()));

    // b applies first: forward pitched down, then yawed, stays pointing down.
    Quaternion a = Quaternion::Euler(0, 90, 0), b = Quaternion::Euler(90, 0, 0);
    EXPECT_TRUE(Near((a * b) * Vector3::forward(), a * (b * Vector3::forward())));
    // In this order the yaw comes first and gives right, which the pitch about the right axis
    // leaves alone.
    EXPECT_TRUE(Near((b * a) * Vector3::forward(), Vector3::right()));

    // Equality has a tolerance: a difference of 0.1 degree still counts as equal, one of 1 degree
    // does not.
    EXPECT_TRUE(q == q * Quaternion::Euler(0.1f, 0, 0));
    EXPECT_FALSE(q == q * Quaternion::Euler(1, 0, 0));
    EXPECT_FALSE(q == Negated(q));  // Same rotation, but operator== is sign-sensitive.
}

TEST(QuaternionTest, NormalizedFallsBackToIdentity) {
    // The length is sqrt(9 + 16) = 5, which gives 3 / 5 and 4 / 5.
    Quaternion n = Quaternion(0, 3, 0, 4).normalized();
    EXPECT_FLOAT_EQ(n.y, 0.6f);
    EXPECT_FLOAT_EQ(n.w, 0.8f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The length of these is 0, NaN or infinite, and dividing by it would spread NaN or collapse
    // the value. The identity is returned, and eulerAngles must give ordinary angles for them too.
    for (Quaternion bad : {Quaternion(0, 0, 0, 0), Quaternion(nan, 0, 0, 1),
                           Quaternion(std::numeric_limits<float>::infinity(), 0, 0, 1)}) {
        Quaternion r = bad.normalized();
        EXPECT_EQ(r.w, 1.0f);
        EXPECT_EQ(r.x, 0.0f);
        ExpectInRange(bad.eulerAngles());
    }
}

// Rotating a vector runs in vector lanes; every lane must give the very bits of the scalar
// formula, or cached world poses and everything downstream of them would drift from before.
TEST(QuaternionTest, RotatingAVectorGivesTheScalarFormulasBits) {
    // Expects a unit quaternion. The order of the operations matters, because regrouping the sums
    // would change the rounding and so the last bits.
    auto scalar = [](Quaternion q, Vector3 v) {
        const Vector3 u(q.x, q.y, q.z);
        const Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    };
    // The fixed seed repeats the same inputs on each run, so a mismatch can be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1, 1), far(-1e4f, 1e4f);
    int differ = 0;
    for (int i = 0; i < 20000; ++i) {
        const Quaternion q = Quaternion(unit(rng), unit(rng), unit(rng), unit(rng)).normalized();
        // Alternates between small vectors and ones up to 1e4 in size, where the terms of the sum
        // round differently.
        const Vector3 v = i % 2 ? Vector3(far(rng), far(rng), far(rng))
                                : Vector3(unit(rng), unit(rng), unit(rng));
        const Vector3 lanes = q * v, reference = scalar(q, v);
        // Vector3 equality is approximate, so the bytes are compared; even 0 against -0 counts as
        // a difference.
        differ += std::memcmp(&lanes, &reference, sizeof lanes) != 0;
    }
    EXPECT_EQ(differ, 0);
    // The constant-evaluated path is the scalar formula itself.
    constexpr Vector3 turned = Quaternion(0, 0.7071068f, 0, 0.7071068f) * Vector3(0, 0, 1);
    // 0.7071068 is the sine and cosine of 45 degrees, half of a 90 degree yaw, which turns forward
    // to right.
    EXPECT_TRUE(Near(turned, Vector3(1, 0, 0)));
}

}  // namespace
}  // namespace vx
