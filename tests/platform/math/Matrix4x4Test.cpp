/*
 * Pins down the conventions and numeric limits of the 4x4 float matrix: storage order, inversion,
 * composition order, projection depth and the view transform. Two helpers serve the tests: one
 * compares matrices entry by entry, the other supplies a fixed matrix that is no plain
 * translate-rotate-scale. Many expectations come from a second route to the same result, such as
 * multiplying by the inverse or composing separate factors, and others are worked by hand. The
 * tests share no mutable state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/math/Matrix4x4.h"
#include "tests/platform/math/MathTestHelpers.h"

namespace vx {
namespace {

using test::Near;

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tol) {
    // The test is a negated <= so that a NaN entry fails; written as a plain > it would slip
    // through. A tolerance of 0 demands equal values, though 0 and -0 still match.
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a.m[i] - b.m[i]) <= tol))
            return ::testing::AssertionFailure()
                   << a << " differs from " << b << " at m[" << i << "]";
    return ::testing::AssertionSuccess();
}

// An affine matrix whose axes are not perpendicular: the first two columns, (2, 0.5, -1) and (0.3,
// 1.5, 0.2), have the dot product 0.6 + 0.75 - 0.2 = 1.15. Code that assumes a rotation with scale
// would therefore give wrong results on it.
Matrix4x4 Sheared() {
    Matrix4x4 m;
    const float v[16] = {2, 0.5f, -1, 0, 0.3f, 1.5f, 0.2f, 0, -0.7f, 0.1f, 3, 0, 4, -5, 6, 1};
    for (int i = 0; i < 16; ++i) m.m[i] = v[i];
    return m;
}

TEST(Matrix4x4Test, LayoutIsColumnMajor) {
    Matrix4x4 t = Matrix4x4::Translate(Vector3(1, 2, 3));
    // The fourth column holds the translation, so an entry sits at row + 4 * column: t(0, 3) below
    // reads m[12].
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(t.GetRow(1), Vector4(0, 1, 0, 2));
    EXPECT_EQ(t.transpose()(3, 0), 1.0f);
    EXPECT_EQ(t.transpose().GetRow(3), Vector4(1, 2, 3, 1));
    EXPECT_TRUE(Near(t.GetPosition(), Vector3(1, 2, 3)));
    Matrix4x4 s = Sheared();
    // Transposing only moves entries, so doing it twice must restore them with no tolerance at
    // all.
    EXPECT_TRUE(NearMatrix(s.transpose().transpose(), s, 0));
    s.SetRow(2, Vector4(9, 8, 7, 6));
    // Row 2 supplies the z of each column, so the second value written, 8, turns up as z of column
    // 1.
    EXPECT_EQ(s.GetColumn(1).z, 8.0f);
    // Indices past the end and negative ones both throw instead of reading a neighbouring entry.
    EXPECT_THROW(s(4, 0), std::out_of_range);
    EXPECT_THROW(s.GetColumn(-1), std::out_of_range);
    EXPECT_EQ(Matrix4x4(), Matrix4x4::identity());
}

TEST(Matrix4x4Test, InverseTimesMatrixIsIdentity) {
    const Matrix4x4 cases[] = {
        Matrix4x4::identity(),
        Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(10, 20, 30), Vector3(2, 0.5f, 3)),
        Matrix4x4::TRS(Vector3(-100, 0, 50), Quaternion::Euler(0, 0, 180), Vector3(1e-3f, 1, 1e3f)),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.1f, 1000),
        Matrix4x4::Ortho(-8, 8, -4.5f, 4.5f, 0.3f, 100),
        Matrix4x4::WorldToCamera(Vector3(5, 1, -3), Quaternion::Euler(20, 80, 0)),
        Sheared(),
    };
    for (const Matrix4x4& m : cases) {
        Matrix4x4 inv = m.inverse();
        // Both orders are checked, because an error in the inverse can be hidden by rounding on
        // one side and show on the other.
        EXPECT_TRUE(NearMatrix(inv * m, Matrix4x4::identity(), 1e-4f)) << m;
        EXPECT_TRUE(NearMatrix(m * inv, Matrix4x4::identity(), 1e-4f)) << m;
    }
    EXPECT_NEAR(cases[1].determinant(), 3, 1e-4f);  // Product of the scales.
    // Far from the origin is not "nearly singular".
    Matrix4x4 far = Matrix4x4::TRS(Vector3(1e6f, -2e6f, 5e5f), Quaternion::identity(),
                                   Vector3(1e-3f, 1e-3f, 1e-3f));
    // The inverse position is the negated translation divided by the scale: -1e6 / 1e-3 = -1e9.
    // The determinant is only 1e-9 here, so a fixed threshold on it would wrongly reject this
    // matrix. The tolerance of 1e3 is one part in a million of the largest nearby values, where
    // floats are already 64 or more apart.
    EXPECT_TRUE(Near(far.inverse().GetPosition(), Vector3(-1e9f, 2e9f, -5e8f), 1e3f));
    // Determinants multiply, so those of a matrix and its inverse must give 1.
    EXPECT_NEAR(Sheared().determinant() * Sheared().inverse().determinant(), 1, 1e-5f);
}

TEST(Matrix4x4Test, SingularInverseIsZero) {
    // Dyadic entries keep the dependency exact in float; the determinant is still only
    // rounding noise away from zero, not necessarily zero itself.
    Matrix4x4 rankDeficient;
    // The third column is the sum of the first two: 1 + 0.25 = 1.25, 0.5 + 3 = 3.5 and -2 + 1 =
    // -1.
    rankDeficient.SetColumn(0, Vector4(1, 0.5f, -2, 0));
    rankDeficient.SetColumn(1, Vector4(0.25f, 3, 1, 0));
    rankDeficient.SetColumn(2, Vector4(1.25f, 3.5f, -1, 0));
    rankDeficient.SetColumn(3, Vector4(4, -5, 6, 1));
    const Matrix4x4 cases[] = {Matrix4x4::Scale(Vector3(1, 0, 1)), Matrix4x4::zero(),
                               rankDeficient};
    for (const Matrix4x4& m : cases) {
        // The zero matrix is the signal for "no inverse", so it must come back exactly, without
        // leftover huge or tiny entries.
        EXPECT_TRUE(NearMatrix(m.inverse(), Matrix4x4::zero(), 0)) << m;
    }
    Matrix4x4 nan = Matrix4x4::identity();
    // A NaN makes the determinant NaN, and every ordered comparison with NaN is false. A
    // singularity check of the form "smaller than a limit" would let it pass.
    nan.m[5] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(NearMatrix(nan.inverse(), Matrix4x4::zero(), 0));
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
    Matrix4x4 m = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2));
    // The point scales to (2, 0, 0), the 90 degree yaw turns right into back and gives (0, 0, -2),
    // and the translation ends at (1, 2, 1). Any other order of the three steps lands elsewhere.
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3(1, 0, 0)), Vector3(1, 2, 1)));
    // Vectors take scale and rotation but no translation: (0, 0, 1) becomes (0, 0, 2), then (2, 0,
    // 0).
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3(0, 0, 1)), Vector3(2, 0, 0)));

    struct Case {
        Vector3 pos;
        Vector3 euler;
        Vector3 scale;
        Vector3 point;
    };
    // The last row combines a mirrored axis (scale -1) with a steep pitch and a yaw beyond 180
    // degrees.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {4, 5, 6}},
        {{1, -2, 3}, {30, 45, 60}, {1, 2, 3}, {1, 1, 1}},
        {{-5, 0, 2}, {-80, 190, 10}, {-1, 0.5f, 4}, {0.3f, -2, 7}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::Euler(c.euler);
        Matrix4x4 trs = Matrix4x4::TRS(c.pos, q, c.scale);
        // The reference applies the three steps directly, without a matrix, so a mistake in
        // building the matrix cannot cancel out.
        Vector3 expected = c.pos + q * Vector3::Scale(c.scale, c.point);
        EXPECT_TRUE(Near(trs.MultiplyPoint(c.point), expected)) << c.euler;
        // The bottom row of such a matrix is 0, 0, 0, 1, so w is 1 and the version without a
        // perspective divide must agree.
        EXPECT_TRUE(Near(trs.MultiplyPoint3x4(c.point), expected)) << c.euler;
        EXPECT_TRUE(Near(trs.MultiplyVector(c.point), q * Vector3::Scale(c.scale, c.point)));
        Matrix4x4 composed =
            Matrix4x4::Translate(c.pos) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(c.scale);
        EXPECT_TRUE(NearMatrix(trs, composed, 1e-5f));
    }
}

TEST(Matrix4x4Test, ProductAppliesRightOperandFirst) {
    Matrix4x4 a = Matrix4x4::TRS(Vector3(0, 1, 0), Quaternion::Euler(0, 90, 0), Vector3::one());
    Matrix4x4 b = Matrix4x4::Translate(Vector3(0, 0, 5));
    Vector3 p(1, 2, 3);
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p))));
    // The right operand moves the origin to (0, 0, 5), the yaw turns that to (5, 0, 0), and the
    // left translation lifts it to (5, 1, 0).
    EXPECT_TRUE(Near((a * b).MultiplyPoint(Vector3::zero()), Vector3(5, 1, 0)));
    Vector4 h = (a * b) * Vector4(p, 1);
    EXPECT_TRUE(Near(static_cast<Vector3>(h), (a * b).MultiplyPoint(p)));
    EXPECT_EQ(h.w, 1.0f);
}

TEST(Matrix4x4Test, PerspectiveMapsViewAxisToClipCentre) {
    const float fov = 60, aspect = 2, zNear = 0.5f, zFar = 200;
    Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // Starts below -1, the lowest depth expected, so that the first comparison in the loop passes.
    float previousZ = -2;
    for (float d : {zNear, 1.0f, 10.0f, 150.0f, zFar}) {
        // View space looks down -Z, so a point d ahead has z = -d. Depth must rise strictly with
        // distance, from -1 at the near plane to 1 at the far plane.
        Vector3 ndc = p.MultiplyPoint(Vector3(0, 0, -d));
        EXPECT_NEAR(ndc.x, 0, 1e-6f) << d;
        EXPECT_NEAR(ndc.y, 0, 1e-6f) << d;
        EXPECT_GT(ndc.z, previousZ) << d;
        previousZ = ndc.z;
    }
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -zNear)).z, -1, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -zFar)).z, 1, 1e-4f);
    // Frustum edges land on the clip edges.
    const float halfHeight = std::tan(fov * Mathf::Deg2Rad / 2) * 10;
    // At distance 10 the half height is tan(30 degrees) * 10, about 5.77, and the aspect of 2
    // doubles it to a half width of about 11.55.
    Vector3 corner = p.MultiplyPoint(Vector3(halfHeight * aspect, halfHeight, -10));
    EXPECT_NEAR(corner.x, 1, 1e-5f);
    EXPECT_NEAR(corner.y, 1, 1e-5f);
    // On the eye plane w is 0: the documented undivided fallback rather than inf.
    Vector3 onEyePlane = p.MultiplyPoint(Vector3(1, 1, 0));
    EXPECT_TRUE(std::isfinite(onEyePlane.x) && std::isfinite(onEyePlane.z));

    // Each of these parameter sets has no usable projection: a field of view of 0 or 180, an
    // aspect of 0, equal near and far planes, a NaN, or an empty width. The answer is exactly the
    // identity, not a matrix with infinities.
    for (Matrix4x4 bad :
         {Matrix4x4::Perspective(0, 1, 0.1f, 10), Matrix4x4::Perspective(180, 1, 0.1f, 10),
          Matrix4x4::Perspective(60, 0, 0.1f, 10), Matrix4x4::Perspective(60, 1, 5, 5),
          Matrix4x4::Perspective(std::numeric_limits<float>::quiet_NaN(), 1, 0.1f, 10),
          Matrix4x4::Ortho(0, 0, -1, 1, 0, 1)})
        EXPECT_TRUE(NearMatrix(bad, Matrix4x4::identity(), 0));
}

TEST(Matrix4x4Test, WorldToCameraLooksAlongTheCameraForward) {
    // Camera at (5, 1, -3) yawed to look along +X; its right is then world back (-Z).
    const Vector3 eye(5, 1, -3);
    const Quaternion rot = Quaternion::Euler(0, 90, 0);
    Matrix4x4 view = Matrix4x4::WorldToCamera(eye, rot);
    // The projection stands on the left so that the view transform is applied first.
    Matrix4x4 clip = Matrix4x4::Perspective(60, 1, 0.1f, 100) * view;

    EXPECT_TRUE(Near(view.MultiplyPoint(eye + Vector3(10, 0, 0)), Vector3(0, 0, -10)));
    Vector3 ahead = clip.MultiplyPoint(eye + Vector3(10, 0, 0));
    EXPECT_NEAR(ahead.x, 0, 1e-5f);
    EXPECT_NEAR(ahead.y, 0, 1e-5f);
    EXPECT_GT(ahead.z, -1);
    EXPECT_LT(ahead.z, 1);
    EXPECT_GT(clip.MultiplyPoint(eye + Vector3(10, 0, -1)).x, 0);  // Camera right.
    EXPECT_GT(clip.MultiplyPoint(eye + Vector3(10, 1, 0)).y, 0);   // Camera up.
    // With planes at 0.1 and 100, the divide by a negative w gives a depth of about 1.02 for a
    // point 10 behind, just past the far limit.
    EXPECT_GT(clip.MultiplyPoint(eye + Vector3(-10, 0, 0)).z, 1);  // Behind: clipped.

    // It is the camera's TRS inverted and mirrored in z.
    Matrix4x4 expected =
        Matrix4x4::Scale(Vector3(1, 1, -1)) * Matrix4x4::TRS(eye, rot, Vector3::one()).inverse();
    EXPECT_TRUE(NearMatrix(view, expected, 1e-5f));
}

}  // namespace
}  // namespace vx
