/*
 * `DesktopOptions::Parse` is given argument lists without a program name, and the tests check the
 * fields it fills, its return code and its message. Good input returns 0; each bad case must
 * return 2 and write the reason to the given stream.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/desktop/DesktopOptions.h"

namespace vx {
namespace {

TEST(DesktopOptionsTest, TakesPlaysOptionsTheAutopilotASizeAndAScreenshot) {
    DesktopOptions o;
    std::ostringstream err;
    // `--screenshot` and `--at` are passed together because either one alone is refused. No option
    // here asks for `hidden`; it follows from the screenshot.
    ASSERT_EQ(DesktopOptions::Parse(
                  {"--level", "5", "--seed", "9", "--prefs", "/tmp/p.db", "--autopilot", "--size",
                   "640x400", "--screenshot", "a.png", "--at", "12.5", "--time-limit", "30"},
                  o, err),
              0)
        << err.str();
    EXPECT_EQ(o.play.level, 5);
    EXPECT_EQ(o.play.seed, 9u);
    EXPECT_EQ(o.play.prefsPath, "/tmp/p.db");
    EXPECT_TRUE(o.autopilot);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 400);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_DOUBLE_EQ(o.at, 12.5);
    EXPECT_DOUBLE_EQ(o.timeLimit, 30);
    EXPECT_TRUE(o.hidden) << "screenshots need no window on screen";
}

TEST(DesktopOptionsTest, DefaultsToLevelTwoInAWindowOfTheSettingsSize) {
    DesktopOptions o;
    std::ostringstream err;
    ASSERT_EQ(DesktopOptions::Parse({}, o, err), 0);
    EXPECT_EQ(o.play.level, 2);
    // The seed tests as false until one is given, so a run without a seed can be told from one
    // with it.
    EXPECT_FALSE(o.play.seed);
    // A width of 0 means that no size was asked for, which is why `--size` refuses 0.
    EXPECT_EQ(o.width, 0);
    EXPECT_FALSE(o.autopilot);
    EXPECT_FALSE(o.hidden);
}

// `name` becomes part of the test's name, so it must be unique and made of letters and digits.
// `says` need only be a part of the message.
struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* says;
};

// Printed by name, so the test names stay the same from build to build.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class DesktopOptionsBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(DesktopOptionsBadTest, RefusesWithExitCodeTwoAndSaysWhy) {
    DesktopOptions o;
    std::ostringstream err;
    EXPECT_EQ(DesktopOptions::Parse(GetParam().args, o, err), 2);
    EXPECT_NE(err.str().find(GetParam().says), std::string::npos) << err.str();
    // `rfind` from position 0 can match only at the start, so this checks that the message begins
    // with the program's name.
    EXPECT_EQ(err.str().rfind("vantorix-desktop: ", 0), 0u) << err.str();
}

// Several cases sit right at a rule's edge: level 21 is one past the highest, and "640x400px"
// starts with a valid size but must be refused for what trails it. A new option that takes a value
// belongs here with its malformed forms.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopOptionsBadTest,
    ::testing::Values(
        BadCase{"Unknown", {"--fullscreen"}, "unknown option '--fullscreen'"},
        BadCase{"LevelOutOfRange", {"--level", "21"}, "--level takes a level number from 1 to 20"},
        BadCase{"SeedNotANumber", {"--seed", "x"}, "--seed takes a whole number"},
        BadCase{"NoValue", {"--size"}, "--size needs a value"},
        BadCase{"SizeMalformed", {"--size", "640"}, "--size takes WIDTHxHEIGHT"},
        BadCase{"SizeZero", {"--size", "0x400"}, "--size takes WIDTHxHEIGHT"},
        BadCase{"SizeTrailing", {"--size", "640x400px"}, "--size takes WIDTHxHEIGHT"},
        BadCase{"AtNegative", {"--screenshot", "a.png", "--at", "-1"}, "--at takes seconds"},
        BadCase{"AtNotANumber", {"--screenshot", "a.png", "--at", "soon"}, "--at takes seconds"},
        BadCase{"TimeLimitZero", {"--time-limit", "0"}, "--time-limit takes seconds"},
        BadCase{"ScreenshotWithoutAt", {"--screenshot", "a.png"}, "go together"},
        BadCase{"AtWithoutScreenshot", {"--at", "3"}, "go together"},
        BadCase{"EmptyScreenshot", {"--screenshot", "", "--at", "3"}, "needs a file name"}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace vx
