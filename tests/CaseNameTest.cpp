/*
 * Checks the naming rules on a table of texts and their expected names, then the functor that
 * first prints a parameter and names the case after that output.
 */
#include <gtest/gtest.h>

#include "tests/CaseName.h"

namespace vx::test {
namespace {

TEST(CaseNameTest, RunsTheWordsTogetherAsALegalName) {
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"no object at /Nope", "NoObjectAtNope"},
        {"ScenarioProbe has no field 'mana'", "ScenarioProbeHasNoFieldMana"},
        {"touchUp", "TouchUp"},
        {"1.5", "1_5"},
        {"[1, 2, 3]", "1_2_3"},
        {"line 1, column 2", "Line1Column2"},
        {"-0.5", "Minus0_5"},
        {"from -2147483648 to 2147483647", "FromMinus2147483648To2147483647"},
        {"2024-02-30", "2024_02_30"},
        {"a 32-bit float", "A32BitFloat"},
        {"/steps/0/prefs/a~1b/int", "Steps0PrefsA1bInt"},
        {"", "Empty"},
        {"--", "Empty"},
    };
    // Streaming the text tells which row failed. In "-0.5" the sign gives "Minus", and the point
    // splits 0 from 5, hence "Minus0_5".
    for (const auto& c : cases) EXPECT_EQ(CaseName(c.text), c.name) << c.text;
}

struct Printed {
    int level;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Printed.
void PrintTo(const Printed& p, std::ostream* os) {
    *os << "level " << p.level << ", done";
}

TEST(CaseNameTest, PrintedNameNamesACaseAfterItsPrinter) {
    EXPECT_EQ(PrintedName{}(::testing::TestParamInfo<Printed>(Printed{-3}, 0)), "LevelMinus3Done");
}

}  // namespace
}  // namespace vx::test
