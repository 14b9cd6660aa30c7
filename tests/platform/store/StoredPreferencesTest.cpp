/*
 * Checks that preferences opened by an engine or directly are backed by a PrefStore, and that
 * their typed reads agree with what was written. The first test writes through an engine, lets a
 * frame commit, and then reads the same file with a separate store. The others work on a
 * Preferences object alone, in memory or on the fixture's path, and look at values, types and
 * keys.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/store/PrefStore.h"
#include "platform/store/StoredPreferences.h"
#include "tests/platform/core/TempContent.h"

namespace vx {
namespace {

using Type = Preferences::Type;

class StoredPreferencesTest : public ::testing::Test {
  protected:
    test::TempContent dir_;  // a throw-away folder for the store's file
    // Built from dir_, so dir_ must stay declared above it.
    std::string path_ = dir_.dir() + "/prefs.db";
    Log log_;
};

TEST_F(StoredPreferencesTest, TheEnginesStoreIsThePrefStoreFileAndKeepsWhatAFrameWrote) {
    {
        // This scope destroys the engine before the file is opened again below, so the values read
        // there come from disk.
        EngineConfig config;
        config.prefsPath = path_;
        config.prefsInMemory = false;
        Engine engine(config);
        ASSERT_NE(dynamic_cast<StoredPreferences*>(&engine.prefs()), nullptr);
        engine.prefs().SetInt("coins", 5);
        engine.prefs().SetString("name", "A");
        EXPECT_TRUE(engine.prefs().HasPending());
        engine.Step(1);
        EXPECT_FALSE(engine.prefs().HasPending()) << "the frame's end commits";
    }
    auto store = PrefStore::Open(path_, log_);
    EXPECT_EQ(store->GetInt("coins"), 5);
    EXPECT_EQ(store->GetString("name"), "A");
}

TEST_F(StoredPreferencesTest, OpeningInMemoryNeverTouchesDisk) {
    auto prefs = Preferences::OpenInMemory(log_);
    prefs->SetFloat("f", 1.5f);
    EXPECT_TRUE(prefs->Commit());
    // The cast is unchecked and relies on OpenInMemory returning a StoredPreferences.
    EXPECT_FALSE(static_cast<StoredPreferences&>(*prefs).store().IsPersistent());
    EXPECT_FLOAT_EQ(prefs->GetFloat("f"), 1.5f);
}

TEST_F(StoredPreferencesTest, TypeOfNamesWhatEachKeyHoldsAndReadsFollowIt) {
    auto prefs = Preferences::Open(path_, log_);
    prefs->SetInt("i", 3);
    prefs->SetFloat("f", 0.25f);
    prefs->SetString("s", "x");
    prefs->SetInt("gone", 1);
    prefs->DeleteKey("gone");
    const struct {
        const char* key;
        std::optional<Type> type;
    } cases[] = {{"i", Type::Int},
                 {"f", Type::Float},
                 {"s", Type::String},
                 {"gone", std::nullopt},
                 {"never", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(prefs->TypeOf(c.key), c.type) << c.key;
        EXPECT_EQ(prefs->HasKey(c.key), c.type.has_value()) << c.key;
    }
    // "f" holds 0.25, yet GetInt gives back the passed 9, not a converted 0.
    EXPECT_EQ(prefs->GetInt("f", 9), 9) << "another type reads as the default";
    prefs->DeleteAll();
    EXPECT_EQ(prefs->TypeOf("i"), std::nullopt);
    EXPECT_TRUE(prefs->Commit());
    EXPECT_TRUE(prefs->MaintainAfterLoad());
    EXPECT_EQ(prefs->Keys().size(), 0u);
}

}  // namespace
}  // namespace vx
