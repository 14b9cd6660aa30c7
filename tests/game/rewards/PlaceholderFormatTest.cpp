/*
 * Runs PlaceholderFormat::Format over a table of patterns and arguments. Each row holds either the
 * filled text or nothing, and a single comparison covers both outcomes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "game/rewards/PlaceholderFormat.h"
#include "tests/CaseName.h"

namespace vx {
namespace {

using Value = PlaceholderFormat::Value;

struct FormatCase {
    const char* name;
    const char* pattern;
    std::vector<Value> args;
    std::optional<std::string> expected;  // nothing: the pattern does not fill
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class PlaceholderFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PlaceholderFormatTest, FillsThePatternOrGivesNothing) {
    const FormatCase& c = GetParam();
    // Compares optionals, so a pattern that does not fill has to give nothing at all; an empty
    // string would not match.
    EXPECT_EQ(PlaceholderFormat::Format(c.pattern, c.args), c.expected);
}

// Number formats set a least count of digits, without the sign: -7 under three zeros becomes -007,
// and 125 under two stays 125. In the doubled-brace row the first two braces give one literal
// brace, the third opens placeholder 0, and after its closing brace the last two give the other
// literal one. The huge index has twenty digits and does not fit in 64 bits, so it must be refused
// rather than wrapped round to a valid index.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceholderFormatTest,
    ::testing::Values(
        FormatCase{"TwoDigitsPadded", "{0:00}:{1:00}", {int64_t{5}, int64_t{9}}, "05:09"},
        FormatCase{"TwoDigitsAreAMinimum", "{0:00}", {int64_t{125}}, "125"},
        FormatCase{"ZeroWithTwoDigits", "{0:00}", {int64_t{0}}, "00"},
        FormatCase{"NegativeKeepsItsSign", "{0:000}", {int64_t{-7}}, "-007"},
        FormatCase{"SmallestNumber", "{0}", {int64_t{INT64_MIN}}, "-9223372036854775808"},
        FormatCase{"TextsAsTheyAre", "Refill in {0}!", {std::string("12:30")}, "Refill in 12:30!"},
        FormatCase{"TextsIgnoreTheFormat", "{0:00}", {std::string("x")}, "x"},
        FormatCase{"PlaceholdersInAnyOrderAndAgain",
                   "{1}-{0}-{1}",
                   {std::string("a"), std::string("b")},
                   "b-a-b"},
        FormatCase{"BracesDoubledAreBraces", "{{{0}}}", {int64_t{1}}, "{1}"},
        FormatCase{"NoPlaceholders", "plain", {}, "plain"},
        FormatCase{"IndexPastTheArguments", "{1}", {int64_t{1}}, std::nullopt},
        FormatCase{"UnclosedPlaceholder", "{0", {int64_t{1}}, std::nullopt},
        FormatCase{"LoneClosingBrace", "a}b", {}, std::nullopt},
        FormatCase{"EmptyPlaceholder", "{}", {int64_t{1}}, std::nullopt},
        FormatCase{"IndexThatIsNoNumber", "{x}", {int64_t{1}}, std::nullopt},
        FormatCase{"HugeIndex", "{99999999999999999999}", {int64_t{1}}, std::nullopt},
        FormatCase{"OtherNumberFormat", "{0:N2}", {int64_t{1}}, std::nullopt}),
    test::PrintedName());

}  // namespace
}  // namespace vx
