/*
 * Checks how settings are put together from built-in defaults, the content folder's settings.json,
 * a user file and environment variables, each layer overriding the one before it key by key. Every
 * test gets its own directory and log, writes the files it needs, sets variables through a guard
 * that restores them, and then loads. Values are read back through typed getters, and the log must
 * name whatever was rejected. The environment belongs to the whole process, so guards have to be
 * in place before Load and live until it returns.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/Settings.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Sets or clears one environment variable for the life of the object.
class EnvVar {
  public:
    // A null value clears the variable. The old value is copied before the change, since the
    // pointer from getenv may not survive setenv.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // An empty optional means the variable did not exist, so it is removed again and not set to an
    // empty text.
    ~EnvVar() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    // A copy would restore the old value a second time, possibly over a newer one.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name keep tests that run in parallel apart; whatever an earlier run
        // left under the same name is removed first.
        dir_ = fs::path(::testing::TempDir()) /
               ("vx-settings-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "content");
        content_ = (dir_ / "content").string();
        // Only the path is set; the user file does not exist until a test writes it.
        user_ = (dir_ / "user.json").string();
    }
    void TearDown() override {
        // With an error code remove_all reports a failure there instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Write(const fs::path& path, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so a Load right after it
        // sees the whole text. An existing file is replaced, and the folder must already exist.
        std::ofstream(path, std::ios::binary) << text;
    }
    // The log is shared by all loads of a test, so a test that loads repeatedly has to clear it in
    // between.
    Settings Load() { return Settings::Load(content_, user_, log_); }

    fs::path dir_;
    std::string content_, user_;
    Log log_;
};

TEST_F(SettingsTest, DefaultsAreOfflineWithoutAnyFile) {
    Settings s = Load();
    // Missing files are an ordinary case and leave no log line.
    EXPECT_TRUE(log_.Lines().empty());
    for (const char* key : {"configBaseUrl", "configCommonFolder", "socialPageUrl", "webClockUrl",
                            "connectionTestUrl", "storeUrl", "developerPageUrl", "termsUrl",
                            "privacyUrl", "feedbackMail", "packageId", "productName",
                            "gameServicesLeaderboardId", "gameServicesAchievementIds", "adIds"}) {
        EXPECT_TRUE(s.Has(key)) << key;
        // The fallback differs from the expected value, so a key that is missing could not pass
        // for one that is stored.
        EXPECT_EQ(s.GetString(key, "unset"), "") << key;
    }
    EXPECT_EQ(s.GetInt("seed"), 1);
    EXPECT_EQ(s.GetInt("screenWidth"), 1280);
    EXPECT_EQ(s.GetInt("screenHeight"), 800);
    EXPECT_EQ(s.GetString("prefsPath"), Settings::DefaultPrefsPath());
    EXPECT_FALSE(s.Has("noSuchKey"));
    EXPECT_EQ(s.GetInt("noSuchKey", 5), 5);
}

TEST_F(SettingsTest, LaterLayersWinKeyByKey) {
    Write(dir_ / "content" / "settings.json",
          "// shipped with the game\n"
          "{\n"
          "  \"productName\": \"Shipped\", /* inline */\n"
          "  \"seed\": 3,\n"
          "  \"screenWidth\": 1920,\n"
          "  \"music\": true\n"
          "}\n");
    Write(user_, "{\"seed\": 4, \"music\": false, \"gamma\": 1.25}");
    // The variable name is the prefix followed by the key in capitals. The seed is now given as 1
    // by default, 3 by content, 4 by the user file and 7 here, and the last one wins.
    EnvVar seed("VANTORIX_SEED", "7");
    EnvVar gamma("VANTORIX_GAMMA", "0.5");
    // Clears a value the surrounding shell may have set, which would otherwise hide the one from
    // the content file.
    EnvVar name("VANTORIX_PRODUCTNAME", nullptr);

    Settings s = Load();
    // The message is built only when the check fails, and then there is a first line to show.
    EXPECT_TRUE(log_.Lines().empty()) << log_.Lines()[0];
    EXPECT_EQ(s.GetString("productName"), "Shipped");  // content only
    EXPECT_EQ(s.GetInt("screenWidth"), 1920);          // content over default
    EXPECT_EQ(s.GetInt("screenHeight"), 800);          // default only
    EXPECT_FALSE(s.GetBool("music", true));            // user over content
    EXPECT_EQ(s.GetInt("seed"), 7);                    // environment over all
    EXPECT_DOUBLE_EQ(s.GetNumber("gamma"), 0.5);       // a key only a file knows
}

TEST_F(SettingsTest, EnvironmentValuesTakeTheKindOfTheKey) {
    // This key has no built-in default in the test; the file makes it a bool, and that is why
    // "true" from the environment is read as one.
    Write(user_, "{\"fullscreen\": false}");
    EnvVar path("VANTORIX_PREFSPATH", "/tmp/elsewhere/prefs.db");
    EnvVar width("VANTORIX_SCREENWIDTH", "wide");
    EnvVar fullscreen("VANTORIX_FULLSCREEN", "true");
    // The key holds a string, so the text stays "42" and does not become a number.
    EnvVar url("VANTORIX_STOREURL", "42");
    Settings s = Load();
    EXPECT_EQ(s.GetString("prefsPath"), "/tmp/elsewhere/prefs.db");
    EXPECT_TRUE(s.GetBool("fullscreen"));
    EXPECT_EQ(s.GetString("storeUrl"), "42");
    // "wide" is not a number, so the default stays and the one log line names the variable.
    EXPECT_EQ(s.GetInt("screenWidth"), 1280);
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find("VANTORIX_SCREENWIDTH"), std::string::npos);
}

TEST_F(SettingsTest, AMalformedFileIsLoggedWithItsPositionAndSkipped) {
    Write(dir_ / "content" / "settings.json", "{\"seed\": 3}");
    // The value is missing on the third line. The seed of 9 stands before the error and is well
    // formed, yet it must not get through.
    Write(user_, "{\n  \"seed\": 9,\n  \"screenWidth\": ,\n}");
    Settings s = Load();
    ASSERT_EQ(log_.Lines().size(), 1u);
    const std::string& line = log_.Lines()[0];
    EXPECT_NE(line.find(user_), std::string::npos) << line;
    EXPECT_NE(line.find("line 3"), std::string::npos) << line;
    EXPECT_EQ(s.GetInt("seed"), 3);  // nothing of the broken layer is applied
    EXPECT_EQ(s.GetInt("screenWidth"), 1280);
}

TEST_F(SettingsTest, ValuesThatDoNotFitAreLoggedAndIgnored) {
    struct Case {
        const char* json;
        const char* logged;
    };
    for (Case c : {Case{"[1, 2]", "not a JSON object"}, Case{"\"text\"", "not a JSON object"},
                   Case{"{\"seed\": \"seven\"}", "'seed' should be a number"},
                   Case{"{\"storeUrl\": false}", "'storeUrl' should be a string"},
                   Case{"{\"adIds\": [\"a\"]}", "'adIds' is not a string, number or bool"},
                   Case{"{\"nested\": {\"a\": 1}}", "'nested' is not a string, number or bool"},
                   Case{"{\"gone\": null}", "'gone' is not a string, number or bool"}}) {
        // Each case overwrites the user file and must leave exactly one line, so lines of the case
        // before have to go.
        log_.Clear();
        Write(user_, c.json);
        Settings s = Load();
        EXPECT_TRUE(log_.Contains(c.logged)) << c.json;
        EXPECT_EQ(log_.Lines().size(), 1u) << c.json;
        EXPECT_EQ(s.GetInt("seed"), 1) << c.json;
        EXPECT_EQ(s.GetString("storeUrl", "x"), "") << c.json;
        EXPECT_EQ(s.GetString("adIds", "x"), "") << c.json;
        EXPECT_FALSE(s.Has("nested") || s.Has("gone")) << c.json;
    }
}

TEST_F(SettingsTest, GettersReturnTheDefaultForAnotherKind) {
    Settings s = Settings::Defaults();
    EXPECT_TRUE(s.Set("ratio", 2.5));
    // Beyond the range of a 32-bit int, so GetInt returns the fallback instead of a cut-off value.
    EXPECT_TRUE(s.Set("big", 1e12));
    // Stored as a floating-point number but without a fraction, so GetInt accepts it, unlike 2.5.
    EXPECT_TRUE(s.Set("whole", 3.0));
    EXPECT_TRUE(s.Set("flag", true));
    EXPECT_FALSE(s.Set("list", nlohmann::json::array({1})));
    EXPECT_FALSE(s.Has("list"));
    EXPECT_EQ(s.GetInt("ratio", -1), -1);
    EXPECT_EQ(s.GetInt("big", -1), -1);
    EXPECT_EQ(s.GetInt("whole", -1), 3);
    // Numbers convert only among themselves: the integer seed reads as 1.0, but neither as a
    // string nor as a bool.
    EXPECT_DOUBLE_EQ(s.GetNumber("seed"), 1.0);
    EXPECT_EQ(s.GetString("seed", "d"), "d");
    EXPECT_FALSE(s.GetBool("seed"));
    EXPECT_EQ(s.GetInt("flag", -1), -1);
    EXPECT_TRUE(s.GetBool("flag"));
    EXPECT_DOUBLE_EQ(s.GetNumber("productName", 9.0), 9.0);
}

TEST_F(SettingsTest, DefaultPrefsPathFollowsXdgDataHome) {
    {
        EnvVar xdg("XDG_DATA_HOME", "/data/home");
        EXPECT_EQ(Settings::DefaultPrefsPath(), "/data/home/vantorix/prefs.db");
    }
    // Stays in force to the end of the test, while the guards in the inner blocks change only
    // XDG_DATA_HOME.
    EnvVar home("HOME", "/home/player");
    {
        EnvVar xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(Settings::DefaultPrefsPath(), "/home/player/.local/share/vantorix/prefs.db");
    }
    // A relative path does not count as a data directory, so the path falls back to the one below
    // HOME.
    for (const char* ignored : {"", "relative/dir"}) {
        EnvVar xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(Settings::DefaultPrefsPath(), "/home/player/.local/share/vantorix/prefs.db")
            << ignored;
    }
}

}  // namespace
}  // namespace vx
