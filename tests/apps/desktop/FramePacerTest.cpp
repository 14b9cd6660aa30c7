/*
 * Feeds FramePacer made-up display frame times and checks how many fixed logic steps each Advance
 * call says are due. The parameterised test covers steady displays, and the two FramePacerStall
 * tests cover a long stall and unusable times. No clock is read, so the results depend on the
 * arithmetic alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "apps/desktop/FramePacer.h"

namespace vx {
namespace {

struct PaceCase {
    const char* name;
    double display;  // seconds between display frames
    int frames;
    int steps;  // logic steps over all of them
    int mostAtOnce;
};

// Printed by name, so the test names stay the same from build to build.
void PrintTo(const PaceCase& c, std::ostream* os) {
    *os << c.name;
}

class FramePacerTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FramePacerTest, RunsTheFixedStepsThatRealTimeOwes) {
    const PaceCase& c = GetParam();
    FramePacer pacer(1.0 / 60.0);
    int steps = 0, most = 0;
    for (int i = 0; i < c.frames; ++i) {
        const int due = pacer.Advance(c.display);
        steps += due;
        most = std::max(most, due);
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(most, c.mostAtOnce);
}

// Each row covers ten seconds, so 600 steps of 1/60 s are owed whatever the display rate. At 24
// frames a second a frame owes 2.5 steps, so some frames run 2 and others 3.
INSTANTIATE_TEST_SUITE_P(Displays, FramePacerTest,
                         ::testing::Values(PaceCase{"Sixty", 1.0 / 60, 600, 600, 1},
                                           PaceCase{"OneFortyFour", 1.0 / 144, 1440, 600, 1},
                                           PaceCase{"Thirty", 1.0 / 30, 300, 600, 2},
                                           PaceCase{"TwentyFour", 1.0 / 24, 240, 600, 3}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(FramePacerStall, CatchesUpAFewStepsAndDropsTheRest) {
    FramePacer pacer(1.0 / 60.0, 4);
    // Two seconds owe 120 steps, but the second constructor argument caps one call at 4.
    EXPECT_EQ(pacer.Advance(2.0), 4);
    EXPECT_EQ(pacer.Advance(0), 0) << "the stall's remainder is dropped";
    EXPECT_EQ(pacer.Advance(1.0 / 60), 1);
}

TEST(FramePacerStall, IgnoresTimeThatRunsBackwardsOrIsNotANumber) {
    FramePacer pacer(1.0 / 60.0);
    EXPECT_EQ(pacer.Advance(-1), 0);
    EXPECT_EQ(pacer.Advance(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(pacer.Advance(std::numeric_limits<double>::infinity()), 0);
    // A normal frame still gives exactly one step, so none of the bad values stayed in the pacer's
    // running time.
    EXPECT_EQ(pacer.Advance(1.0 / 60), 1);
}

}  // namespace
}  // namespace vx
