/*
 * Drives the prefs command in-process, the way the command line would, and checks its exit code,
 * its two output streams and the store file it leaves. Each test gets a fresh directory with no
 * store in it, so the first successful set has to create one. Exit codes separate the outcomes: 0
 * for success, 1 for a missing key, 2 for bad usage and 3 for a store that cannot be used. Some
 * tests then go round the command, through PrefStore or the raw file, to see what is really on
 * disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "apps/vantorix/PrefsCommand.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

class PrefsCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep test processes running side by side out of each
        // other's files.
        dir_ = fs::path(::testing::TempDir()) /
               ("vx-prefscmd-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "prefs.db").string();
    }
    void TearDown() override {
        // With an error code the removal does not throw, so a failed cleanup cannot fail a test
        // that passed.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Clears both streams first, so they hold the text of the latest command only.
    int Run(const std::vector<std::string>& args) {
        out_.str("");
        err_.str("");
        return RunPrefsCommand(args, path_, out_, err_);
    }

    fs::path dir_;
    std::string path_;
    std::ostringstream out_, err_;
};

TEST_F(PrefsCommandTest, SetThenGetListDeleteAndClear) {
    EXPECT_EQ(Run({"set", "volume", "float", "0.25"}), 0) << err_.str();
    EXPECT_EQ(Run({"set", "level", "int", "-12"}), 0) << err_.str();
    EXPECT_EQ(Run({"set", "name", "string", "Ada Lovelace"}), 0) << err_.str();
    EXPECT_EQ(Run({"set", "empty", "string", ""}), 0) << err_.str();

    EXPECT_EQ(Run({"get", "level"}), 0);
    EXPECT_EQ(out_.str(), "-12\n");
    EXPECT_EQ(Run({"get", "name"}), 0);
    EXPECT_EQ(out_.str(), "Ada Lovelace\n");

    EXPECT_EQ(Run({"list"}), 0);
    // Rows come in key order, not the order of the sets; an empty string still gets its row,
    // ending right after the second tab.
    EXPECT_EQ(out_.str(),
              "empty\tstring\t\n"
              "level\tint\t-12\n"
              "name\tstring\tAda Lovelace\n"
              "volume\tfloat\t0.25\n");
    EXPECT_EQ(err_.str(), "");

    // Setting an existing key replaces its type along with its value and adds no second row.
    EXPECT_EQ(Run({"set", "level", "string", "twelve"}), 0);
    EXPECT_EQ(Run({"delete", "name"}), 0);
    EXPECT_EQ(Run({"list"}), 0);
    EXPECT_EQ(out_.str(),
              "empty\tstring\t\n"
              "level\tstring\ttwelve\n"
              "volume\tfloat\t0.25\n");

    EXPECT_EQ(Run({"clear"}), 0);
    EXPECT_EQ(Run({"list"}), 0);
    EXPECT_EQ(out_.str(), "");
}

TEST_F(PrefsCommandTest, WritesAreWhatTheGameReads) {
    ASSERT_EQ(Run({"set", "best", "int", "2147483647"}), 0);
    ASSERT_EQ(Run({"set", "speed", "float", "-0.1"}), 0);
    Log log;
    auto store = PrefStore::Open(path_, log);
    EXPECT_EQ(store->GetInt("best"), 2147483647);
    // -0.1 has no exact binary form, so exact equality holds only if the value comes back as the
    // very float nearest to it.
    EXPECT_EQ(store->GetFloat("speed"), -0.1f);
}

TEST_F(PrefsCommandTest, ListKeepsOneLinePerEntry) {
    // A raw newline would split the row and a raw tab would look like a column break. The
    // backslash is doubled so that an escaped newline differs from a typed backslash and n.
    ASSERT_EQ(Run({"set", "multi\nline", "string", "a\tb\\c\nd\x01"}), 0);
    EXPECT_EQ(Run({"list"}), 0);
    EXPECT_EQ(out_.str(), "multi\\nline\tstring\ta\\tb\\\\c\\nd\\x01\n");
}

TEST_F(PrefsCommandTest, MissingKeysFailWithoutUsage) {
    ASSERT_EQ(Run({"set", "a", "int", "1"}), 0);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"get", "b"}, std::vector<std::string>{"delete", "b"}}) {
        EXPECT_EQ(Run(args), 1) << args[0];
        EXPECT_NE(err_.str().find("no key 'b'"), std::string::npos) << err_.str();
        EXPECT_EQ(err_.str().find("usage"), std::string::npos) << err_.str();
    }
}

TEST_F(PrefsCommandTest, BadUsagePrintsUsageAndChangesNothing) {
    ASSERT_EQ(Run({"set", "keep", "int", "5"}), 0);
    // 2147483648 is one more than a 32-bit int holds, and 1e999 is beyond the range of float.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"lst"},
        {"list", "extra"},
        {"get"},
        {"get", "a", "b"},
        {"delete"},
        {"clear", "now"},
        {"set", "keep", "int"},
        {"set", "keep", "int", "6", "7"},
        {"set", "keep", "long", "6"},
        {"set", "keep", "int", "six"},
        {"set", "keep", "int", "2147483648"},
        {"set", "keep", "int", "6.5"},
        {"set", "keep", "int", ""},
        {"set", "keep", "float", "1e999"},
        {"set", "keep", "float", "0.5x"},
    };
    for (const std::vector<std::string>& args : bad) {
        std::string shown;
        for (const std::string& a : args) shown += "[" + a + "]";
        EXPECT_EQ(Run(args), 2) << shown;
        EXPECT_NE(err_.str().find("usage: vantorix prefs"), std::string::npos) << shown;
        EXPECT_EQ(out_.str(), "") << shown;
    }
    // Had one of the bad sets got through, this would no longer read 5.
    EXPECT_EQ(Run({"get", "keep"}), 0);
    EXPECT_EQ(out_.str(), "5\n");
}

TEST_F(PrefsCommandTest, LookingAtAMissingStoreDoesNotCreateIt) {
    EXPECT_EQ(Run({"list"}), 0);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(Run({"get", "a"}), 1);
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(PrefsCommandTest, AFileThatIsNotAStoreIsReportedOnStderrAndLeftAlone) {
    std::ofstream(path_, std::ios::binary) << "garbage, not a database at all";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"list"}, std::vector<std::string>{"set", "a", "int", "1"}}) {
        EXPECT_EQ(Run(args), 3) << args[0];
        EXPECT_EQ(out_.str(), "");
        EXPECT_NE(err_.str().find("not a preference store"), std::string::npos) << err_.str();
    }
    EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
    std::ifstream in(path_, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "garbage, not a database at all");
}

TEST_F(PrefsCommandTest, AnUnusableStoreFails) {
    std::string bad = (dir_ / "adir").string();
    fs::create_directories(bad);
    std::ostringstream out, err;
    // A directory stands where the store file should be; Run is bypassed because it passes path_.
    EXPECT_EQ(RunPrefsCommand({"set", "a", "int", "1"}, bad, out, err), 3);
    EXPECT_NE(err.str().find("cannot use " + bad), std::string::npos) << err.str();
}

}  // namespace
}  // namespace vx
