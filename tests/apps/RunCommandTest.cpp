/*
 * Runs a small scenario file through the run command and checks its exit code, its output and
 * which preference store it touches. The scenario prints a preference before writing it, so the
 * printed value tells what the store held when the run began: 0 for a fresh store, 1 for one kept
 * from an earlier run. Its last step fails on purpose, which gives the tests a failed expectation
 * to look at.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/vantorix/Commands.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class RunCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) /
               ("vx-runcmd-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Built from the source directory, so the scenario finds its content wherever the test is
        // started.
        const std::string content =
            (fs::path(VX_SOURCE_DIR) / "tests" / "scenarios" / "content").string();
        scenario_ = (dir_ / "s.json").string();
        std::ofstream(scenario_) << R"({"content": ")" << content << R"(", "steps": [
            {"print": {"pref": "runs", "type": "int"}},
            {"prefs": {"runs": {"int": 1}}},
            {"load": "Main"},
            {"expect": {"query": {"scene": "name"}, "value": "Second"}}
        ]})";
    }
    void TearDown() override { fs::remove_all(dir_); }

    int Run(const std::vector<std::string>& args) {
        out_.str("");
        err_.str("");
        return RunScenarioCommand(args, out_, err_);
    }

    fs::path dir_;
    std::string scenario_;
    std::ostringstream out_, err_;
};

TEST_F(RunCommandTest, PrintsOneLinePerPrintAndFailedExpectAndReturnsTheExitCode) {
    EXPECT_EQ(Run({scenario_}), 1);
    // Step numbers count from 0 and include the silent steps, so the failed expectation is step 3.
    EXPECT_EQ(out_.str(),
              "{\"step\":0,\"print\":{\"pref\":\"runs\",\"type\":\"int\"},\"value\":0}\n"
              "{\"step\":3,\"expect\":{\"scene\":\"name\"},\"op\":\"==\",\"expected\":\"Second\","
              "\"actual\":\"Main\"}\n");
}

TEST_F(RunCommandTest, PrefsChoosesTheStoreAndTheDefaultLeavesNoneBehind) {
    // The player's store lives under XDG_DATA_HOME; point that here to see it stays untouched.
    const char* oldHome = std::getenv("XDG_DATA_HOME");
    // Copied, because setenv may invalidate the pointer getenv returned.
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
    Run({scenario_});
    // The second run would print 1 if the first had kept its write.
    Run({scenario_});
    // Restored before the checks, and unset again if it was unset, so later tests in this process
    // see the old environment.
    if (oldHome)
        setenv("XDG_DATA_HOME", savedHome.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_THAT(out_.str(), HasSubstr("\"value\":0}"));
    EXPECT_FALSE(fs::exists(dir_ / "xdg"));

    const std::string store = (dir_ / "prefs.db").string();

    // The first run finds no value and stores 1, which the second prints; the option works after
    // the file name and before it.
    Run({scenario_, "--prefs", store});
    EXPECT_THAT(out_.str(), HasSubstr("\"value\":0}"));
    Run({"--prefs", store, scenario_});
    EXPECT_THAT(out_.str(), HasSubstr("\"value\":1}"));
    Log log;
    EXPECT_EQ(PrefStore::Open(store, log)->GetInt("runs"), 1);
}

TEST_F(RunCommandTest, BadUsageIsExitCodeTwoWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{}, "usage: vantorix run FILE"},
        {{"--prefs"}, "--prefs needs a path"},
        {{scenario_, "--prefs"}, "--prefs needs a path"},
        {{scenario_, "--fast"}, "unknown option '--fast'"},
        {{scenario_, scenario_}, "one scenario file at a time"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), 2) << c.message;
        EXPECT_THAT(err_.str(), HasSubstr(c.message));
        EXPECT_EQ(out_.str(), "");
    }
}

TEST_F(RunCommandTest, AMissingFileIsExitCodeTwo) {
    EXPECT_EQ(Run({(dir_ / "none.json").string()}), 2);
    // Unlike the usage errors, this message is looked for on the output stream.
    EXPECT_THAT(out_.str(), HasSubstr("cannot read the file"));
}

}  // namespace
}  // namespace vx
