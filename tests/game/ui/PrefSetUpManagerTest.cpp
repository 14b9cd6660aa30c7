/*
 * Runs the first-start set-up against a real preferences file, with a fixed clock, over several
 * engine lifetimes. The first run must write the timer keys and set FirstTimes to 1; a run that
 * finds a positive marker must leave the store alone. Each engine is destroyed before the next one
 * opens the same file, so what a later run sees has come from disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "game/ui/PrefSetUpManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FixedClock.h"
#include "platform/core/Preferences.h"

namespace vx::testing {
namespace {

namespace fs = std::filesystem;

// The result is dereferenced unchecked, so these fields must form a valid date.
const DateTime kFirstStart = *DateTime::FromFields(2024, 3, 7, 10, 15, 30);

// Every timer key and its first value: the refill timers due at the first start, the bonus
// timers due then or a number of hours later.
const struct {
    const char* key;
    // Expected text in the stored date format. Bonus2 to Bonus4 lie 24, 48 and 72 hours after
    // kFirstStart, so changing that date means changing this table too.
    const char* value;
} kFirstValues[] = {
    {"CurrentLive", "2024-03-07 10:15:30"},       {"FreeLootNextTime", "2024-03-07 10:15:30"},
    {"DailyLootNextTime", "2024-03-07 10:15:30"}, {"TrainingNextTime", "2024-03-07 10:15:30"},
    {"FreePowerNextTime", "2024-03-07 10:15:30"}, {"FreeCoinsNextTime", "2024-03-07 10:15:30"},
    {"FreeGemsNextTime", "2024-03-07 10:15:30"},  {"DailyChallengeNextTime", "2024-03-07 10:15:30"},
    {"Bonus5Minute", "2024-03-07 10:15:30"},      {"Bonus1NextTime", "2024-03-07 10:15:30"},
    {"Bonus2NextTime", "2024-03-08 10:15:30"},    {"Bonus3NextTime", "2024-03-09 10:15:30"},
    {"Bonus4NextTime", "2024-03-10 10:15:30"},
};

// Runs of the game on one store file, each starting its start scene's first-run set-up.
class PrefSetUpManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // store.
        dir_ = fs::path(::testing::TempDir()) /
               ("vx-prefsetup-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code the removal does not throw, so a failed clean-up cannot fail the
        // test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Plays one launch of the game at the given time. The caller owns the engine, and the run
    // lasts until it is destroyed.
    std::unique_ptr<Engine> Run(DateTime now) {
        EngineConfig cfg;
        cfg.prefsPath = (dir_ / "prefs.db").string();
        // Without this the store would not outlive the engine, and the later-run tests would have
        // nothing to find.
        cfg.prefsInMemory = false;
        cfg.clock = std::make_shared<FixedClock>(now);
        auto e = std::make_unique<Engine>(cfg);
        e->CreateObject("PrefSetUpManager")->AddComponent<PrefSetUpManager>();
        e->Step();
        return e;
    }
    fs::path dir_;
};

TEST_F(PrefSetUpManagerTest, TheFirstRunStoresEveryTimerKeyAndTheMarker) {
    auto e = Run(kFirstStart);
    EXPECT_EQ(e->prefs().GetInt("FirstTimes"), 1);
    for (const auto& k : kFirstValues) EXPECT_EQ(e->prefs().GetString(k.key), k.value) << k.key;
    // The 13 timer keys and the marker make 14, so one extra or missing key fails here.
    EXPECT_EQ(e->prefs().Keys().size(), std::size(kFirstValues) + 1) << "nothing else";
}

TEST_F(PrefSetUpManagerTest, LaterRunsOnTheSameStoreNeverRewriteThem) {
    // Ends the first run at once, leaving its values in the file.
    Run(kFirstStart).reset();
    {
        // Three days on, a set-up that ran again would write visibly different dates.
        auto e = Run(kFirstStart.AddDays(3));
        // Guards against a store that fell back to memory, which would make the rest of the test
        // meaningless.
        ASSERT_TRUE(e->prefs().IsPersistent());
        // A timer has since moved its due time; the set-up must not put it back.
        e->prefs().SetString("FreeLootNextTime", "2024-03-10 09:00:00");
    }
    auto e = Run(kFirstStart.AddDays(9));
    EXPECT_EQ(e->prefs().GetInt("FirstTimes"), 1);
    for (const auto& k : kFirstValues) {
        // The one moved timer keeps its new time; the others still hold the dates of the very
        // first run.
        const std::string expected =
            std::string(k.key) == "FreeLootNextTime" ? "2024-03-10 09:00:00" : k.value;
        EXPECT_EQ(e->prefs().GetString(k.key), expected) << k.key;
    }
}

TEST_F(PrefSetUpManagerTest, ASecondSetUpInTheSameRunChangesNothing) {
    auto e = Run(kFirstStart);
    e->prefs().SetString("Bonus2NextTime", "moved");
    // Here the marker is read back within the same engine, not from a file opened anew.
    e->CreateObject("Again")->AddComponent<PrefSetUpManager>();
    e->Step();
    EXPECT_EQ(e->prefs().GetString("Bonus2NextTime"), "moved");
}

TEST_F(PrefSetUpManagerTest, AMarkerOfZeroOrLessCountsAsAFirstRun) {
    for (int marker : {0, -4}) {
        {
            // Prepares the store with an engine that holds no set-up component; the scope closes
            // it before Run opens the same file.
            EngineConfig cfg;
            cfg.prefsPath = (dir_ / "prefs.db").string();
            cfg.prefsInMemory = false;
            Engine e(cfg);
            // Clears what the previous round left, so each marker starts from the same store.
            e.prefs().DeleteAll();
            e.prefs().SetInt("FirstTimes", marker);
            // A stale value that must be overwritten, since a marker of 0 or below counts as no
            // marker.
            e.prefs().SetString("CurrentLive", "old");
        }
        auto e = Run(kFirstStart);
        EXPECT_EQ(e->prefs().GetInt("FirstTimes"), 1) << marker;
        EXPECT_EQ(e->prefs().GetString("CurrentLive"), "2024-03-07 10:15:30") << marker;
    }
}

TEST_F(PrefSetUpManagerTest, TheStartSceneRunsTheSetUp) {
    EngineConfig cfg;
    cfg.clock = std::make_shared<FixedClock>(kFirstStart);
    Engine e(cfg);
    ASSERT_TRUE(e.LoadSceneNow("0_Splash"));
    // Checked without a step, so loading the scene must already have done the set-up.
    EXPECT_EQ(e.prefs().GetInt("FirstTimes"), 1);
    EXPECT_EQ(e.prefs().GetString("Bonus4NextTime"), "2024-03-10 10:15:30");
}

}  // namespace
}  // namespace vx::testing
