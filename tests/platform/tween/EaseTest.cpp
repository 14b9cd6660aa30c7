/*
 * Checks the easing functions against fixed numbers and against properties the curves must have.
 * Tables of expected values pin the shapes, and the tests after them cover exact end points,
 * clamping, continuity, symmetry and overshoot, mostly by calling EaseFraction on a grid. Ease is
 * then checked as the same fraction stretched over a start and an end. The punch type needs
 * separate treatment throughout, because it finishes where it began. The last tests cover the text
 * names and their parser.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/tween/Ease.h"

namespace vx {
namespace {

// An absolute tolerance, suited to fractions near 0 to 1; tests on wider ranges use a looser one.
constexpr float kTol = 1e-5f;

// Relies on the enum running from 0 to kEaseTypeCount - 1 without gaps.
std::vector<EaseType> AllTypes() {
    std::vector<EaseType> types;
    for (int i = 0; i < kEaseTypeCount; ++i) types.push_back(static_cast<EaseType>(i));
    return types;
}

// Leaves out punch, whose fraction is 0 at both ends, so tests that expect a rise from 0 to 1 can
// loop over the rest.
std::vector<EaseType> CurveTypes() {
    std::vector<EaseType> types = AllTypes();
    std::erase(types, EaseType::punch);
    return types;
}

// Expected values worked out from the published equations outside this code base.
struct CurveSamples {
    EaseType type;
    // values[i] is the expected fraction at kSamplePoints[i]; for easeInQuad, index 2 is 0.25
    // squared, 0.0625.
    std::array<float, 7> values;
};
constexpr std::array<float, 7> kSamplePoints = {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f};
// clang-format off
const CurveSamples kSamples[] = {
    {EaseType::linear, {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f}},
    {EaseType::spring, {0.0f, 0.3128766f, 0.6633367f, 1.051016f, 0.9863451f, 1.004218f, 1.0f}},
    {EaseType::easeInQuad, {0.0f, 0.01f, 0.0625f, 0.25f, 0.5625f, 0.81f, 1.0f}},
    {EaseType::easeOutQuad, {0.0f, 0.19f, 0.4375f, 0.75f, 0.9375f, 0.99f, 1.0f}},
    {EaseType::easeInOutQuad, {0.0f, 0.02f, 0.125f, 0.5f, 0.875f, 0.98f, 1.0f}},
    {EaseType::easeInCubic, {0.0f, 0.001f, 0.015625f, 0.125f, 0.421875f, 0.729f, 1.0f}},
    {EaseType::easeOutCubic, {0.0f, 0.271f, 0.578125f, 0.875f, 0.984375f, 0.999f, 1.0f}},
    {EaseType::easeInOutCubic, {0.0f, 0.004f, 0.0625f, 0.5f, 0.9375f, 0.996f, 1.0f}},
    {EaseType::easeInQuart, {0.0f, 0.0001f, 0.00390625f, 0.0625f, 0.3164062f, 0.6561f, 1.0f}},
    {EaseType::easeOutQuart, {0.0f, 0.3439f, 0.6835938f, 0.9375f, 0.9960938f, 0.9999f, 1.0f}},
    {EaseType::easeInOutQuart, {0.0f, 0.0008f, 0.03125f, 0.5f, 0.96875f, 0.9992f, 1.0f}},
    {EaseType::easeInQuint, {0.0f, 1e-05f, 0.0009765625f, 0.03125f, 0.2373047f, 0.59049f, 1.0f}},
    {EaseType::easeOutQuint, {0.0f, 0.40951f, 0.7626953f, 0.96875f, 0.9990234f, 0.99999f, 1.0f}},
    {EaseType::easeInOutQuint, {0.0f, 0.00016f, 0.015625f, 0.5f, 0.984375f, 0.99984f, 1.0f}},
    {EaseType::easeInSine, {0.0f, 0.01231166f, 0.07612047f, 0.2928932f, 0.6173166f, 0.8435655f, 1.0f}},
    {EaseType::easeOutSine, {0.0f, 0.1564345f, 0.3826834f, 0.7071068f, 0.9238795f, 0.9876883f, 1.0f}},
    {EaseType::easeInOutSine, {0.0f, 0.02447174f, 0.1464466f, 0.5f, 0.8535534f, 0.9755283f, 1.0f}},
    {EaseType::easeInExpo, {0.0f, 0.001953125f, 0.005524272f, 0.03125f, 0.1767767f, 0.5f, 1.0f}},
    {EaseType::easeOutExpo, {0.0f, 0.5f, 0.8232233f, 0.96875f, 0.9944757f, 0.9980469f, 1.0f}},
    {EaseType::easeInOutExpo, {0.0f, 0.001953125f, 0.015625f, 0.5f, 0.984375f, 0.9980469f, 1.0f}},
    {EaseType::easeInCirc, {0.0f, 0.005012563f, 0.03175416f, 0.1339746f, 0.3385622f, 0.5641101f, 1.0f}},
    {EaseType::easeOutCirc, {0.0f, 0.4358899f, 0.6614378f, 0.8660254f, 0.9682458f, 0.9949874f, 1.0f}},
    {EaseType::easeInOutCirc, {0.0f, 0.01010205f, 0.0669873f, 0.5f, 0.9330127f, 0.9898979f, 1.0f}},
    {EaseType::easeInBounce, {0.0f, 0.011875f, 0.02734375f, 0.234375f, 0.5273438f, 0.924375f, 1.0f}},
    {EaseType::easeOutBounce, {0.0f, 0.075625f, 0.4726562f, 0.765625f, 0.9726562f, 0.988125f, 1.0f}},
    {EaseType::easeInOutBounce, {0.0f, 0.03f, 0.1171875f, 0.5f, 0.8828125f, 0.97f, 1.0f}},
    {EaseType::easeInBack, {0.0f, -0.01431422f, -0.06413656f, -0.0876975f, 0.1825903f, 0.591172f, 1.0f}},
    {EaseType::easeOutBack, {0.0f, 0.408828f, 0.8174097f, 1.087697f, 1.064137f, 1.014314f, 1.0f}},
    {EaseType::easeInOutBack, {0.0f, -0.03751855f, -0.09968184f, 0.5f, 1.099682f, 1.037519f, 1.0f}},
    {EaseType::easeInElastic, {0.0f, 0.001953125f, -0.005524272f, -0.015625f, 0.08838835f, -0.25f, 1.0f}},
    {EaseType::easeOutElastic, {0.0f, 1.25f, 0.9116117f, 1.015625f, 1.005524f, 0.9980469f, 1.0f}},
    {EaseType::easeInOutElastic, {0.0f, 0.0003391566f, 0.01196944f, 0.5f, 0.9880306f, 0.9996608f, 1.0f}},
};
// clang-format on

TEST(EaseCurves, SampleTableCoversEveryCurve) {
    // Rows must follow the enum's order. Comparing the types row by row also catches a duplicated
    // row that hides a missing one while the count still fits.
    EXPECT_EQ(std::size(kSamples), CurveTypes().size());
    for (size_t i = 0; i < std::size(kSamples); ++i) {
        EXPECT_EQ(kSamples[i].type, CurveTypes()[i]) << "row " << i;
    }
}

TEST(EaseCurves, MatchIndependentlyComputedSamples) {
    for (const CurveSamples& row : kSamples) {
        for (size_t i = 0; i < kSamplePoints.size(); ++i) {
            EXPECT_NEAR(EaseFraction(row.type, kSamplePoints[i]), row.values[i], kTol)
                << EaseName(row.type) << " at " << kSamplePoints[i];
        }
    }
}

TEST(EaseCurves, ScaleToArbitraryAndReversedRanges) {
    // The expected value is start + (end - start) x fraction. For easeOutBounce from 2 to -6 at
    // 0.6 the fraction is 0.7725, so 2 - 8 x 0.7725 = -4.18. The spring row passes its end, -6,
    // because its fraction at 0.5 is about 1.051.
    struct Case {
        EaseType type;
        float start, end, value, expected;
    };
    const Case cases[] = {
        {EaseType::easeOutBounce, 2.0f, -6.0f, 0.6f, -4.18f},
        {EaseType::spring, 2.0f, -6.0f, 0.5f, -6.408126f},
        {EaseType::easeInBack, 10.0f, 20.0f, 0.5f, 9.123025f},
        {EaseType::easeInOutQuad, -3.0f, 5.0f, 0.3f, -1.56f},
        {EaseType::easeOutElastic, 1.0f, -1.0f, 0.3f, -0.75f},
    };
    for (const Case& c : cases) {
        // Looser than kTol, since a range of up to 10 units magnifies the rounding error of the
        // fraction.
        EXPECT_NEAR(Ease(c.type, c.start, c.end, c.value), c.expected, 1e-4f)
            << EaseName(c.type) << " " << c.start << "->" << c.end << " at " << c.value;
    }
}

// Compares without tolerance. With these two numbers the usual start + (end - start) x 1 misses
// the end, so the last point has to be the given end itself.
TEST(EaseCurves, EndpointsAreExactForEveryType) {
    const float start = 8.0f;
    const float end = 0.1f;  // 8.0f + (0.1f - 8.0f) is not 0.1f in float arithmetic
    for (EaseType type : AllTypes()) {
        SCOPED_TRACE(std::string(EaseName(type)));
        EXPECT_EQ(EaseFraction(type, 0.0f), 0.0f);
        EXPECT_EQ(Ease(type, start, end, 0.0f), start);
        // Punch swings out and comes back, so at 1 it must give the start again.
        if (type == EaseType::punch) {
            EXPECT_EQ(EaseFraction(type, 1.0f), 0.0f);
            EXPECT_EQ(Ease(type, start, end, 1.0f), start);
        } else {
            EXPECT_EQ(EaseFraction(type, 1.0f), 1.0f);
            EXPECT_EQ(Ease(type, start, end, 1.0f), end);
        }
    }
}

TEST(EaseCurves, OutOfRangeAndNanValuesAreClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (EaseType type : AllTypes()) {
        SCOPED_TRACE(std::string(EaseName(type)));
        // Where a value past 1 must land: punch back on its start, the other types on their end.
        const float settled = type == EaseType::punch ? 3.0f : 8.0f;
        EXPECT_EQ(Ease(type, 3.0f, 8.0f, -0.5f), 3.0f);
        EXPECT_EQ(Ease(type, 3.0f, 8.0f, -inf), 3.0f);
        // NaN counts as 0, so a bad time leaves the start value and doesn't spread NaN into the
        // result.
        EXPECT_EQ(Ease(type, 3.0f, 8.0f, nan), 3.0f);
        EXPECT_EQ(Ease(type, 3.0f, 8.0f, 1.5f), settled);
        EXPECT_EQ(Ease(type, 3.0f, 8.0f, inf), settled);
    }
}

// With start equal to end the result may not drift, even where a curve overshoots or a sample
// falls between the ends.
TEST(EaseCurves, EmptyRangeStaysPut) {
    for (EaseType type : AllTypes()) {
        for (float v : kSamplePoints) {
            EXPECT_EQ(Ease(type, 4.5f, 4.5f, v), 4.5f) << EaseName(type) << " at " << v;
        }
    }
}

TEST(EaseCurves, HugeRangesDoNotOverflow) {
    // end - start would be infinite here, so the result has to be blended without forming that
    // difference. Halfway between the two extremes is exactly 0.
    EXPECT_EQ(Ease(EaseType::linear, -FLT_MAX, FLT_MAX, 0.5f), 0.0f);
    // The fraction at 0.5 is 0.25, giving -0.75 + 0.25 = -0.5 of FLT_MAX. Dividing by FLT_MAX
    // brings the result back to a size where kTol means something.
    EXPECT_NEAR(Ease(EaseType::easeInQuad, -FLT_MAX, FLT_MAX, 0.5f) / FLT_MAX, -0.5f, kTol);
}

TEST(EaseCurves, UnknownTypeFallsBackToLinear) {
    // A value beyond the enum's last entry, as a cast from a bad number could give. Linear at 0.25
    // from 2 to 4 is 2.5, and the name comes back empty.
    const auto bogus = static_cast<EaseType>(kEaseTypeCount + 7);
    EXPECT_NEAR(Ease(bogus, 2.0f, 4.0f, 0.25f), 2.5f, kTol);
    EXPECT_EQ(EaseName(bogus), "");
}

// A wrong constant in a piecewise curve shows up as a jump between neighbouring samples.
TEST(EaseCurves, AreContinuousAcrossTheirPieces) {
    // The step is fine enough for the steepest honest curve to stay below the 0.01 limit.
    // easeInCirc is nearly vertical at its end and moves about sqrt(2 x 0.00001) = 0.0045 in its
    // last step. With fewer steps that curve would fail without being broken.
    constexpr int kSteps = 100000;
    for (EaseType type : CurveTypes()) {
        float previous = EaseFraction(type, 0.0f);
        float worst = 0.0f;
        for (int i = 1; i <= kSteps; ++i) {
            const float current = EaseFraction(type, static_cast<float>(i) / kSteps);
            worst = std::max(worst, std::abs(current - previous));
            previous = current;
        }
        EXPECT_LT(worst, 0.01f) << EaseName(type);
    }
}

// Each easeOut curve is its easeIn counterpart turned upside down and run backwards, and each
// easeInOut is point-symmetric about the middle; both catch sign slips the table might miss.
TEST(EaseCurves, InOutAndMirrorSymmetries) {
    // Linear and spring are missing because they have no in, out and inOut variants.
    struct Family {
        EaseType in, out, inOut;
    };
    const Family families[] = {
        {EaseType::easeInQuad, EaseType::easeOutQuad, EaseType::easeInOutQuad},
        {EaseType::easeInCubic, EaseType::easeOutCubic, EaseType::easeInOutCubic},
        {EaseType::easeInQuart, EaseType::easeOutQuart, EaseType::easeInOutQuart},
        {EaseType::easeInQuint, EaseType::easeOutQuint, EaseType::easeInOutQuint},
        {EaseType::easeInSine, EaseType::easeOutSine, EaseType::easeInOutSine},
        {EaseType::easeInExpo, EaseType::easeOutExpo, EaseType::easeInOutExpo},
        {EaseType::easeInCirc, EaseType::easeOutCirc, EaseType::easeInOutCirc},
        {EaseType::easeInBounce, EaseType::easeOutBounce, EaseType::easeInOutBounce},
        {EaseType::easeInBack, EaseType::easeOutBack, EaseType::easeInOutBack},
        {EaseType::easeInElastic, EaseType::easeOutElastic, EaseType::easeInOutElastic},
    };
    for (const Family& f : families) {
        // Sixty-fourths are exact in float, and so is 1 - v, so both sides are sampled at truly
        // mirrored points. For quad at 0.25, out gives 0.4375 and in at 0.75 gives 0.5625, which
        // add up to 1.
        for (int i = 0; i <= 64; ++i) {
            const float v = static_cast<float>(i) / 64.0f;
            EXPECT_NEAR(EaseFraction(f.out, v), 1.0f - EaseFraction(f.in, 1.0f - v), 1e-4f)
                << EaseName(f.out) << " at " << v;
            EXPECT_NEAR(EaseFraction(f.inOut, v), 1.0f - EaseFraction(f.inOut, 1.0f - v), 1e-4f)
                << EaseName(f.inOut) << " at " << v;
        }
    }
}

struct Extremes {
    float min = 0.0f, max = 0.0f;
};

// Scans a curve in steps of a thousandth, seeded with the value at 0. The point at 1 is not
// sampled; the end point test covers it.
Extremes ExtremesOf(EaseType type) {
    Extremes e{EaseFraction(type, 0.0f), EaseFraction(type, 0.0f)};
    for (int i = 1; i < 1000; ++i) {
        const float f = EaseFraction(type, static_cast<float>(i) / 1000.0f);
        e.min = std::min(e.min, f);
        e.max = std::max(e.max, f);
    }
    return e;
}

TEST(EaseCurves, OvershootingCurvesLeaveTheRange) {
    // Peak sizes from the equations: spring ~1.084 near 0.58, elastic ~1.373, back 10%.
    EXPECT_NEAR(ExtremesOf(EaseType::spring).max, 1.0842f, 1e-3f);
    // The next two numbers are one peak seen from both sides: easeOut reaches 1.3731, and its
    // mirror easeIn dips to 1 - 1.3731 = -0.3731.
    EXPECT_NEAR(ExtremesOf(EaseType::easeOutElastic).max, 1.3731f, 1e-3f);
    EXPECT_NEAR(ExtremesOf(EaseType::easeInElastic).min, -0.3731f, 1e-3f);
    EXPECT_NEAR(ExtremesOf(EaseType::easeInBack).min, -0.1000f, 1e-3f);
    EXPECT_NEAR(ExtremesOf(EaseType::easeOutBack).max, 1.1000f, 1e-3f);
    // These checks are bounds, not sizes: they ask that the inOut forms leave the range at both
    // ends.
    EXPECT_LT(ExtremesOf(EaseType::easeInOutBack).min, -0.09f);
    EXPECT_GT(ExtremesOf(EaseType::easeInOutBack).max, 1.09f);
    EXPECT_LT(ExtremesOf(EaseType::easeInOutElastic).min, 0.0f);
    EXPECT_GT(ExtremesOf(EaseType::easeInOutElastic).max, 1.0f);
}

TEST(EaseCurves, NonOvershootingCurvesStayInRange) {
    // A selection of curves that stay between 0 and 1. Spring, back and elastic cannot join it,
    // since they overshoot by design.
    for (EaseType type : {EaseType::linear, EaseType::easeInOutQuint, EaseType::easeInOutSine,
                          EaseType::easeInOutExpo, EaseType::easeInOutCirc, EaseType::easeInBounce,
                          EaseType::easeOutBounce, EaseType::easeInOutBounce}) {
        const Extremes e = ExtremesOf(type);
        // No tolerance here, so even a rounding error that pushes a curve just past 0 or 1 fails.
        EXPECT_GE(e.min, 0.0f) << EaseName(type);
        EXPECT_LE(e.max, 1.0f) << EaseName(type);
    }
}

// The expected values fit amplitude x 2^(-10 x value) x sin(2 pi x value / 0.3). At 0.05 that is
// 0.7071 x sin(60 degrees) = 0.6124. The rows with amplitude -2.5 show that the result scales with
// the amplitude and flips with its sign.
TEST(EasePunch, MatchesIndependentlyComputedSamples) {
    struct Case {
        float amplitude, value, expected;
    };
    const Case cases[] = {
        {1.0f, 0.05f, 0.6123724f},   {1.0f, 0.1f, 0.4330127f},   {1.0f, 0.2f, -0.2165064f},
        {1.0f, 0.35f, 0.07654655f},  {-2.5f, 0.05f, -1.530931f}, {-2.5f, 0.2f, 0.5412659f},
        {-2.5f, 0.35f, -0.1913664f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Punch(c.amplitude, c.value), c.expected, kTol)
            << c.amplitude << " at " << c.value;
    }
}

// The decaying sine alone is not quite 0 at 1: it leaves about 0.00085, or 0.21 for an amplitude
// of 250. Exact zeros therefore need the ends to be cut off, and the large amplitude makes a
// leftover plain.
TEST(EasePunch, ReturnsToZeroAtBothEndsAndOutside) {
    for (float amplitude : {1.0f, -3.0f, 250.0f}) {
        EXPECT_EQ(Punch(amplitude, 0.0f), 0.0f);
        EXPECT_EQ(Punch(amplitude, 1.0f), 0.0f);
        EXPECT_EQ(Punch(amplitude, -0.2f), 0.0f);
        EXPECT_EQ(Punch(amplitude, 1.2f), 0.0f);
        EXPECT_EQ(Punch(amplitude, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(EasePunch, SwingsAndDecays) {
    float early = 0.0f;  // strongest swing in the first tenth
    float late = 0.0f;   // strongest swing in the second half
    for (int i = 1; i < 1000; ++i) {
        const float v = static_cast<float>(i) / 1000.0f;
        // The size of the swing counts, whichever side of 0 it is on.
        const float swing = std::abs(Punch(1.0f, v));
        if (v < 0.1f) early = std::max(early, swing);
        if (v >= 0.5f) late = std::max(late, swing);
    }
    // The first peak lies near 0.06 and the peaks follow 0.15 apart, each smaller by a factor of
    // 2^1.5. Three peaks later, near 0.51, 0.6275 has shrunk to about 0.0277.
    EXPECT_NEAR(early, 0.6275f, 1e-3f);
    EXPECT_NEAR(late, 0.0277f, 1e-3f);
}

// The distance from start to end acts as the amplitude. From 5 to 7 it is 2, so the value rises to
// about 5.87 at 0.1 and drops below the start, to about 4.57, at 0.2.
TEST(EasePunch, EaseTypeSwingsTowardsEndAndSettlesOnStart) {
    EXPECT_NEAR(Ease(EaseType::punch, 5.0f, 7.0f, 0.1f), 5.0f + 2.0f * 0.4330127f, 1e-4f);
    EXPECT_NEAR(Ease(EaseType::punch, 5.0f, 7.0f, 0.2f), 5.0f - 2.0f * 0.2165064f, 1e-4f);
    EXPECT_EQ(Ease(EaseType::punch, 5.0f, 7.0f, 1.0f), 5.0f);
}

TEST(EaseNames, RoundTripEveryType) {
    for (EaseType type : AllTypes()) {
        const std::string_view name = EaseName(type);
        ASSERT_FALSE(name.empty()) << static_cast<int>(type);
        EXPECT_EQ(ParseEase(name), type) << name;
    }
    // Spelled out because the round trip above would still pass if a name changed for writing and
    // parsing alike.
    EXPECT_EQ(EaseName(EaseType::easeOutExpo), "easeOutExpo");
    EXPECT_EQ(EaseName(EaseType::linear), "linear");
    EXPECT_EQ(EaseName(EaseType::punch), "punch");
}

TEST(EaseNames, RejectUnknownNames) {
    // Names must match in full: other case, stray blanks, a trailing newline, a prefix or an extra
    // character are refused.
    for (std::string_view bad : {"", "easeoutexpo", "EaseOutExpo", "easeOutExpo ", " linear",
                                 "easeOut", "bounce", "easeInOutElastic2", "punch\n"}) {
        EXPECT_EQ(ParseEase(bad), std::nullopt) << "'" << bad << "'";
    }
    // The explicit length keeps the null and the x in the view. A parser that stopped at the null
    // would see "linear" and accept it.
    EXPECT_EQ(ParseEase(std::string_view("linear\0x", 8)), std::nullopt);
}

}  // namespace
}  // namespace vx
