/*
 * Checks how CommandLine::Parse separates options with their values from plain words, and the
 * exact error text for bad input. The tests go through one helper, so they share a command called
 * cmd and the same two options. No command is run; the results are read through error(), Value()
 * and words().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/vantorix/CommandLine.h"

namespace vx {
namespace {

CommandLine Parse(const std::vector<std::string>& args) {
    // The second string of each pair is the wording for a missing value, as in "--prefs needs a
    // path".
    return CommandLine::Parse("cmd", args, {{"--prefs", "a path"}, {"--level", "a value"}});
}

TEST(CommandLineTest, SplitsOptionsFromWordsInAnyOrder) {
    const CommandLine line = Parse({"get", "--prefs", "p.db", "key", "--level", "-3"});
    EXPECT_EQ(line.error(), "");
    // Stops the test before the next line dereferences a null pointer.
    ASSERT_NE(line.Value("--prefs"), nullptr);
    EXPECT_EQ(*line.Value("--prefs"), "p.db");
    EXPECT_EQ(*line.Value("--level"), "-3") << "one dash is a value, not an option";
    EXPECT_EQ(line.Value("--seed"), nullptr);
    EXPECT_EQ(line.words(), (std::vector<std::string>{"get", "key"}));
}

TEST(CommandLineTest, AfterTwoDashesEveryWordIsPlain) {
    const CommandLine line = Parse({"set", "--", "--prefs", "--odd"});
    EXPECT_EQ(line.error(), "");
    EXPECT_EQ(line.Value("--prefs"), nullptr);
    EXPECT_EQ(line.words(), (std::vector<std::string>{"set", "--prefs", "--odd"}));
}

TEST(CommandLineTest, WhatIsNotWellFormedIsNamed) {
    // An empty string and a following option both count as a missing value, so --prefs does not
    // swallow --level.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--fast"}, "cmd: unknown option '--fast'"},
        {{"list", "--pref", "p.db"}, "cmd: unknown option '--pref'"},
        {{"--prefs"}, "cmd: --prefs needs a path"},
        {{"--prefs", ""}, "cmd: --prefs needs a path"},
        {{"--prefs", "--level", "2"}, "cmd: --prefs needs a path"},
        {{"--level", "1", "--level", "2"}, "cmd: --level is given twice"},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse(c.args).error(), c.error) << c.error;
}

}  // namespace
}  // namespace vx
