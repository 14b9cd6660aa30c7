/*
 * Turns each scenario file on disk into a test of its own, which passes when the runner returns
 * exit code 0. The files are looked up when the test program runs, so a new one needs no change
 * here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/scenario/ScenarioRunner.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(VX_SOURCE_DIR) / "tests" / "scenarios";

// Every scenario file under tests/scenarios/; "content" folders hold the scenes they load.
std::vector<std::string> ScenarioFiles() {
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(kRoot);
         it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory() && it->path().filename() == "content") {
            // Must come before the iterator advances, as that is when it would enter the folder.
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(fs::relative(it->path(), kRoot).generic_string());
    }
    // Directory order is unspecified; sorting keeps the test order the same everywhere.
    std::sort(files.begin(), files.end());
    return files;
}

class ScenarioFilesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ScenarioFilesTest, RunsCleanly) {
    const ScenarioResult r = RunScenarioFile((kRoot / GetParam()).string());
    std::string out;
    for (const auto& l : r.lines) out += l + "\n";
    EXPECT_EQ(r.exitCode, 0) << GetParam() << ":\n" << out;
}

INSTANTIATE_TEST_SUITE_P(Files, ScenarioFilesTest, ::testing::ValuesIn(ScenarioFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // Drops the five characters of ".json", then replaces what gtest does
                             // not accept in a name: "ui/tap-twice.json" becomes "ui_tap_twice".
                             // The results must stay unique, so "a-b.json" and "a_b.json" cannot
                             // share a folder.
                             std::string name = info.param.substr(0, info.param.size() - 5);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace vx
