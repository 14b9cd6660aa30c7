/*
 * Checks two reasons for which a scenario is refused before its first step: it asks for more steps
 * or game time than the limits allow, or its preference store is already in use. The texts go
 * straight to RunScenarioText, and the exit code tells the two apart: 2 for a malformed file and 3
 * for a store it can't own. In both cases a single output line carries the error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Log.h"
#include "platform/scenario/ScenarioLimits.h"
#include "platform/scenario/ScenarioRunner.h"
#include "platform/store/PrefStore.h"
#include "tests/CaseName.h"

namespace vx {
namespace {

using json = nlohmann::json;
using ::testing::HasSubstr;

// Puts the separator between copies only, so that the result can stand inside a JSON array: "a"
// three times with "," gives "a,a,a". Zero times gives an empty string.
std::string Repeat(const std::string& text, size_t times, const char* separator = "") {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += (i ? separator : "") + text;
    return out;
}

// The name is written by hand and also serves as the test's name, since the steps can run to
// thousands of copies.
struct LimitCase {
    const char* name;
    std::string steps;  // the array of steps
    const char* pointer;
    const char* error;
};

// Shows the name alone, because printing the steps would flood a failure message.
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

// The longest advance a single step may ask for, so a list of these can only break the limit on
// the sum.
const std::string kHour = R"({"advance": {"seconds": 3600}})";

class ScenarioLimitTest : public ::testing::TestWithParam<LimitCase> {};

// One output line is also the sign that nothing ran: in the first case each of the steps would
// have printed a line.
TEST_P(ScenarioLimitTest, IsAMalformedFileAndNothingRuns) {
    const LimitCase& c = GetParam();
    const ScenarioResult r = RunScenarioText(R"({"steps": )" + c.steps + "}", "limits.json");
    EXPECT_EQ(r.exitCode, 2);
    ASSERT_EQ(r.lines.size(), 1u);
    const json line = json::parse(r.lines[0]);
    EXPECT_EQ(line["pointer"], c.pointer) << line.dump();
    EXPECT_THAT(line["error"].get<std::string>(), HasSubstr(c.error));
}

// The pointer names the first step over the line. Of 10001 steps that is index 10000. An hour is
// 216000 frames at 60 a second, so 216001 is one too many. Twenty-four hours make exactly 86400 s,
// so the 25th step, index 24, goes over, whether it is another hour or an until that might wait 1
// s.
INSTANTIATE_TEST_SUITE_P(
    Limits, ScenarioLimitTest,
    ::testing::Values(
        LimitCase{"TooManySteps", "[" + Repeat(R"({"print": {"clock": true}})", 10001, ",") + "]",
                  "/steps/10000", "more than 10000 steps"},
        LimitCase{"AnAdvanceOfMoreThanAnHour", R"([{"advance": {"seconds": 3600.5}}])",
                  "/steps/0/advance/seconds", "at most 3600"},
        LimitCase{"AnAdvanceOfMoreThanAnHoursFrames", R"([{"advance": {"frames": 216001}}])",
                  "/steps/0/advance/frames", "a whole number from 0 to 216000"},
        LimitCase{"AnUntilWaitingMoreThanAnHour",
                  R"([{"until": {"query": {"clock": true}, "value": "x", "timeout": 1e6}}])",
                  "/steps/0/until/timeout", "at most 3600 seconds"},
        LimitCase{"MoreThanADayTogether", "[" + Repeat(kHour, 25, ",") + "]", "/steps/24",
                  "take more than 86400 seconds of game time together"},
        LimitCase{"UntilTimeoutsCountToo",
                  "[" + Repeat(kHour, 24, ",") +
                      R"(, {"until": {"query": {"clock": true}, "value": "x", "timeout": 1}}])",
                  "/steps/24", "86400 seconds"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioLimitTest, ADayOfStepsIsAllowed) {
    // Checked, not run: an hour of frames in a step and a day in all are within the limits.
    const ScenarioResult r =
        RunScenarioText(R"({"steps": [{"advance": {"frames": 216000}}, )" + Repeat(kHour, 23, ",") +
                            R"(, {"print": {"clock": true}}, {"bogus": 1}]})",
                        "limits.json");
    // The 216000 frames and 23 further hours add up to exactly 86400 s. The unknown step at the
    // end gets the scenario refused, so the day isn't played. Had a limit been hit first, its
    // error would stand here. The line is searched as raw JSON, hence the escaped quotes.
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_THAT(r.lines[0], HasSubstr("unknown step kind \\\"bogus\\\"")) << "parsed up to here";
}

// A run that cannot own the store it was given does not start: it would pass storing nothing.
TEST(ScenarioStoreTest, AStoreThatAnotherOwnsStopsTheRunBeforeItStarts) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("vx-scenario-store-" + std::to_string(getpid()));
    fs::create_directories(dir);
    ScenarioOptions opts;
    opts.prefsPath = (dir / "p.db").string();
    Log log;
    {
        // The owner lives only within this block. Its end releases the store, which the last run
        // below depends on.
        auto owner = PrefStore::Open(opts.prefsPath, log);
        owner->SetInt("runs", 4);
        // The 4 must be on disk before the refused run, as the check after the block reads it back
        // from there.
        ASSERT_TRUE(owner->Commit());
        const ScenarioResult r = RunScenarioText(
            R"({"steps": [{"prefs": {"runs": {"int": 5}}}, {"print": {"clock": true}}]})",
            "store.json", opts);
        EXPECT_EQ(r.exitCode, 3);
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_THAT(r.lines[0], HasSubstr("in use by another program of this game"));
    }
    // Still 4, so the refused run didn't write its 5. The read-only store is a temporary and is
    // gone by the end of the statement, before the next run opens the file.
    EXPECT_EQ(PrefStore::OpenReadOnly(opts.prefsPath, log)->GetInt("runs"), 4);
    // The same prefs step with the store free again: the run succeeds and its value is on disk
    // once it has ended.
    const ScenarioResult again =
        RunScenarioText(R"({"steps": [{"prefs": {"runs": {"int": 5}}}]})", "store.json", opts);
    EXPECT_EQ(again.exitCode, 0) << again.lines.size();
    EXPECT_EQ(PrefStore::OpenReadOnly(opts.prefsPath, log)->GetInt("runs"), 5);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vx
