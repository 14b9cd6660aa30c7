#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/store/PrefStore.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

// Runs SQL on the file directly, as another program would.
void RawExec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

int RawCount(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            count = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return count;
}

class PrefStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = fs::path(::testing::TempDir()) /
               ("vx-prefstore-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "prefs.db").string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::unique_ptr<PrefStore> Open() { return PrefStore::Open(path_, log_); }

    fs::path dir_;
    std::string path_;
    Log log_;
};

TEST_F(PrefStoreTest, AbsentKeysReadAsTheGivenDefaults) {
    auto store = Open();
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetInt("missing", -7), -7);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PrefStoreTest, AKeyOfAnotherTypeReadsAsTheDefault) {
    auto store = Open();
    store->SetInt("count", 5);
    store->SetFloat("volume", 0.25f);
    store->SetString("name", "ada");
    EXPECT_EQ(store->GetFloat("count", 9.5f), 9.5f);
    EXPECT_EQ(store->GetString("count", "d"), "d");
    EXPECT_EQ(store->GetInt("volume", 3), 3);
    EXPECT_EQ(store->GetString("volume", "d"), "d");
    EXPECT_EQ(store->GetInt("name", 4), 4);
    EXPECT_EQ(store->GetFloat("name", 1.0f), 1.0f);
    EXPECT_TRUE(store->HasKey("count"));
}

TEST_F(PrefStoreTest, SettingAnotherTypeReplacesTheValueOnDiskToo) {
    {
        auto store = Open();
        store->SetInt("k", 5);
        store->Commit();
        store->SetString("k", "five");
        EXPECT_EQ(store->GetInt("k", -1), -1);
        EXPECT_EQ(store->GetString("k"), "five");
        store->Commit();
    }
    {
        auto store = Open();
        EXPECT_EQ(store->GetInt("k", -1), -1);
        EXPECT_EQ(store->GetString("k"), "five");
        ASSERT_EQ(store->Entries().size(), 1u);
        EXPECT_EQ(store->Entries()[0].type, PrefStore::Type::String);
        store->SetFloat("k", 1.5f);
    }
    auto store = Open();
    EXPECT_EQ(store->GetString("k", "none"), "none");
    EXPECT_EQ(store->GetFloat("k"), 1.5f);
    EXPECT_EQ(RawCount(path_, "SELECT count(*) FROM prefs"), 1);
}

TEST_F(PrefStoreTest, KeysNamedLikeValuesAreOrdinaryKeys) {
    {
        auto store = Open();
        store->SetString("false", "no");
        store->SetInt("empty", 0);
        store->SetFloat("null", -1.0f);
        store->SetString("", "blank key");
        store->SetString("true", "");
    }
    auto store = Open();
    EXPECT_EQ(store->GetString("false"), "no");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetInt("empty", 99), 0);
    EXPECT_EQ(store->GetFloat("null"), -1.0f);
    EXPECT_EQ(store->GetString(""), "blank key");
    EXPECT_TRUE(store->HasKey("true"));
    EXPECT_EQ(store->GetString("true", "default"), "");
    store->DeleteKey("false");
    store->Commit();
    auto again = Open();
    EXPECT_FALSE(again->HasKey("false"));
    EXPECT_TRUE(again->HasKey("empty"));
    EXPECT_EQ(again->Entries().size(), 4u);
}

TEST_F(PrefStoreTest, ValuesRoundTripExactlyThroughTheFile) {
    const std::vector<int> ints = {0, -1, 1, INT_MIN, INT_MAX};
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1.0f / 3.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::bit_cast<float>(0x7fc01234u),  // NaN with a payload
                                       16777217.0f};
    const std::vector<std::string> strings = {"", "h\xc3\xa9llo w\xc3\xb6rld \xe2\x9c\x93",
                                              std::string("nul\0inside", 10), "line\nbreak",
                                              std::string(100000, 'x')};
    {
        auto store = Open();
        for (size_t i = 0; i < ints.size(); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i)
            store->SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < strings.size(); ++i)
            store->SetString("s" + std::to_string(i), strings[i]);
        store->Commit();
    }
    auto store = Open();
    EXPECT_TRUE(log_.Lines().empty());
    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(store->GetInt("i" + std::to_string(i), 12345), ints[i]) << i;
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("f" + std::to_string(i), 12345.0f)),
                  std::bit_cast<uint32_t>(floats[i]))
            << i;
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(store->GetString("s" + std::to_string(i), "?"), strings[i]) << i;

    // The text tools show reads back as the same float.
    for (const PrefStore::Entry& e : store->Entries()) {
        if (e.type != PrefStore::Type::Float) continue;
        float parsed = 0;
        auto r = std::from_chars(e.value.data(), e.value.data() + e.value.size(), parsed);
        ASSERT_EQ(r.ec, std::errc()) << e.value;
        float stored = store->GetFloat(e.key);
        if (std::isnan(stored))
            EXPECT_TRUE(std::isnan(parsed)) << e.key;
        else
            EXPECT_EQ(std::bit_cast<uint32_t>(parsed), std::bit_cast<uint32_t>(stored)) << e.key;
    }
}

TEST_F(PrefStoreTest, EntriesAreSortedByKeyWithTypeAndText) {
    auto store = Open();
    store->SetString("b", "two");
    store->SetFloat("c", 0.5f);
    store->SetInt("a", -3);
    std::vector<PrefStore::Entry> entries = store->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].type, PrefStore::Type::Int);
    EXPECT_EQ(entries[0].value, "-3");
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(entries[1].type, PrefStore::Type::String);
    EXPECT_EQ(entries[1].value, "two");
    EXPECT_EQ(entries[2].key, "c");
    EXPECT_EQ(entries[2].type, PrefStore::Type::Float);
    EXPECT_EQ(entries[2].value, "0.5");
}

TEST_F(PrefStoreTest, UncommittedWritesAreReadBackButOnlyCommitWritesThem) {
    auto store = Open();
    store->SetInt("score", 10);
    store->SetString("name", "ada");
    EXPECT_EQ(store->GetInt("score"), 10);
    EXPECT_EQ(store->GetString("name"), "ada");
    EXPECT_EQ(RawCount(path_, "SELECT count(*) FROM prefs"), 0);

    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(RawCount(path_, "SELECT ivalue FROM prefs WHERE key = 'score'"), 10);
    store->SetInt("score", 11);
    EXPECT_EQ(store->GetInt("score"), 11);
    EXPECT_EQ(RawCount(path_, "SELECT ivalue FROM prefs WHERE key = 'score'"), 10);
}

TEST_F(PrefStoreTest, ClosingCommitsWhatIsPending) {
    {
        auto store = Open();
        store->SetInt("a", 1);
        store->SetString("b", "kept");
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetString("b"), "kept");
}

TEST_F(PrefStoreTest, DeletesPersistIncludingDeleteAllFollowedBySets) {
    {
        auto store = Open();
        for (const char* k : {"a", "b", "c", "d"}) store->SetInt(k, 1);
        store->Commit();
        store->DeleteKey("b");
        // Deleted and set again in one frame: the set wins.
        store->DeleteKey("c");
        store->SetInt("c", 3);
        // Set and deleted in one frame: gone.
        store->SetInt("e", 5);
        store->DeleteKey("e");
        store->Commit();
    }
    {
        auto store = Open();
        EXPECT_TRUE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetInt("c"), 3);
        EXPECT_FALSE(store->HasKey("e"));
        store->DeleteAll();
        EXPECT_TRUE(store->Entries().empty());
        store->SetString("z", "after");
        EXPECT_EQ(store->Entries().size(), 1u);
        store->Commit();
    }
    {
        auto store = Open();
        ASSERT_EQ(store->Entries().size(), 1u);
        EXPECT_EQ(store->GetString("z"), "after");
        store->DeleteAll();
    }
    EXPECT_TRUE(Open()->Entries().empty());
}

TEST_F(PrefStoreTest, ACommitBlockedByAnotherWriterKeepsItsChangesForTheNext) {
    auto store = Open();
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Commit());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("a", 2);
    store->SetString("b", "new");
    EXPECT_FALSE(store->Commit());
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(store->GetInt("a"), 2);
    EXPECT_EQ(log_.Lines().size(), 1u);  // once per failure, not per frame
    EXPECT_TRUE(log_.Contains("cannot save to " + path_));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store->Commit());
    EXPECT_TRUE(log_.Contains("works again"));
    store.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("a"), 2);
    EXPECT_EQ(reopened->GetString("b"), "new");
}

struct Damage {
    const char* name;
    const char* reason;  // expected in the log line
    std::string (*make)(const std::string& path);
};

std::string Garbage(const std::string& path) {
    std::string bytes = RandomBytes(8192, 7);
    WriteBytes(path, bytes);
    return bytes;
}

std::string ShortGarbage(const std::string& path) {
    WriteBytes(path, "hello");
    return "hello";
}

std::string DamagedPage(const std::string& path) {
    {
        Log log;
        auto store = PrefStore::Open(path, log);
        for (int i = 0; i < 500; ++i)
            store->SetString("key" + std::to_string(i), std::string(40, 'x'));
    }
    std::string bytes = ReadBytes(path);
    if (bytes.size() < 3 * 4096) return bytes;
    std::fill(bytes.begin() + 2 * 4096 + 100, bytes.begin() + 2 * 4096 + 400, '\xaa');
    WriteBytes(path, bytes);
    return bytes;
}

std::string ForeignDatabase(const std::string& path) {
    RawExec(path, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('x', 'y')");
    return ReadBytes(path);
}

class PrefStoreDamageTest : public PrefStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PrefStoreDamageTest, IsReportedSetAsideAndReplacedByAnEmptyStore) {
    const Damage& damage = GetParam();
    std::string bytes = damage.make(path_);
    ASSERT_FALSE(bytes.empty());

    {
        auto store = Open();
        ASSERT_EQ(log_.Lines().size(), 1u);
        const std::string& line = log_.Lines()[0];
        EXPECT_NE(line.find(path_), std::string::npos) << line;
        EXPECT_NE(line.find(damage.reason), std::string::npos) << line;
        EXPECT_NE(line.find(path_ + ".corrupt-1"), std::string::npos) << line;
        EXPECT_EQ(ReadBytes(path_ + ".corrupt-1"), bytes);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->Entries().empty());
        store->SetInt("fresh", 1);
    }
    log_.Clear();
    auto store = Open();
    EXPECT_TRUE(log_.Lines().empty()) << log_.Lines()[0];
    EXPECT_EQ(store->GetInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefStoreDamageTest,
    ::testing::Values(Damage{"Garbage", "not a database", &Garbage},
                      Damage{"ShortGarbage", "not a database", &ShortGarbage},
                      Damage{"DamagedPage", "integrity check", &DamagedPage},
                      Damage{"ForeignDatabase", "not a preference store", &ForeignDatabase}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(PrefStoreTest, ASecondDamagedFileDoesNotReplaceTheFirstSetAside) {
    std::string first = RandomBytes(5000, 1);
    WriteBytes(path_, first);
    Open()->SetInt("x", 1);
    std::string second = RandomBytes(3000, 2);
    WriteBytes(path_, second);
    Open();
    EXPECT_EQ(ReadBytes(path_ + ".corrupt-1"), first);
    EXPECT_EQ(ReadBytes(path_ + ".corrupt-2"), second);
    EXPECT_TRUE(log_.Contains(path_ + ".corrupt-2"));
}

TEST_F(PrefStoreTest, BadRowsAreSkippedWithALogLineAndLeftInTheFile) {
    RawExec(path_,
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue "
            "INTEGER, fvalue REAL, svalue TEXT) WITHOUT ROWID;"
            "INSERT INTO prefs VALUES('good', 1, 7, NULL, NULL);"
            "INSERT INTO prefs VALUES('unknown', 9, 1, NULL, NULL);"
            "INSERT INTO prefs VALUES('big', 1, 1099511627776, NULL, NULL);"
            "INSERT INTO prefs VALUES('textint', 1, 'seven', NULL, NULL);"
            "INSERT INTO prefs VALUES('nostring', 3, NULL, NULL, NULL);"
            "INSERT INTO prefs VALUES('hugefloat', 2, NULL, 1e300, NULL);"
            "INSERT INTO prefs VALUES('plainfloat', 2, NULL, 2.5, NULL);");
    {
        auto store = Open();
        EXPECT_EQ(store->GetInt("good"), 7);
        EXPECT_EQ(store->GetFloat("plainfloat"), 2.5f);
        for (const char* bad : {"unknown", "big", "textint", "nostring", "hugefloat"}) {
            EXPECT_FALSE(store->HasKey(bad)) << bad;
            EXPECT_TRUE(log_.Contains(std::string("'") + bad + "'")) << bad;
        }
        EXPECT_TRUE(log_.Contains("unknown type 9"));
        EXPECT_EQ(log_.Lines().size(), 5u);
        store->SetInt("good", 8);
    }
    EXPECT_EQ(RawCount(path_, "SELECT count(*) FROM prefs"), 7);
    EXPECT_EQ(RawCount(path_, "SELECT ivalue FROM prefs WHERE key = 'good'"), 8);
}

TEST_F(PrefStoreTest, AnUnusableLocationFallsBackToMemoryAndLeavesFilesAlone) {
    WriteBytes(dir_ / "file", "not a directory");
    std::string underFile = (dir_ / "file" / "prefs.db").string();
    auto store = PrefStore::Open(underFile, log_);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(log_.Contains("cannot use " + underFile));
    store->SetInt("a", 1);
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(ReadBytes(dir_ / "file"), "not a directory");

    fs::create_directories(dir_ / "adir");
    auto onDir = PrefStore::Open((dir_ / "adir").string(), log_);
    EXPECT_FALSE(onDir->IsPersistent());
    EXPECT_TRUE(fs::is_directory(dir_ / "adir"));
    EXPECT_FALSE(fs::exists((dir_ / "adir").string() + ".corrupt-1"));
}

TEST_F(PrefStoreTest, AMemoryStoreBehavesLikeAFileStoreWithoutTheFile) {
    auto store = PrefStore::OpenInMemory(log_);
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("a", 1);
    store->SetString("a", "x");
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->GetString("a"), "x");
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(log_.Lines().empty());
}

// A child process writes frames and is killed at seeded moments; every frame whose commit it
// reported must be on disk, whole.
TEST_F(PrefStoreTest, CommittedFramesSurviveAKilledProcess) {
    std::mt19937 rng(20240611);
    for (int round = 0; round < 6; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Log log;
            auto store = PrefStore::Open(path_, log);
            if (!store->IsPersistent() || !log.Lines().empty()) _exit(3);
            int frame = store->GetInt("frame");
            for (int n = 0; n < 10000000; ++n) {
                ++frame;
                store->SetInt("frame", frame);
                store->SetInt("copy", frame);
                store->SetFloat("half", static_cast<float>(frame) * 0.5f);
                store->SetString("text", std::to_string(frame));
                store->SetInt("key" + std::to_string(frame % 300), frame);
                if (store->Commit() && write(fds[1], &frame, sizeof frame) != sizeof frame)
                    _exit(4);
            }
            _exit(5);
        }
        close(fds[1]);
        int frames = std::uniform_int_distribution<int>(1, 6000)(rng);
        int reported = -1, value = 0;
        for (int got = 0; got < frames && read(fds[0], &value, sizeof value) == sizeof value; ++got)
            reported = value;
        unsigned spins = std::uniform_int_distribution<unsigned>(0, 300000)(rng);
        std::atomic<unsigned> spun{0};
        while (spun.fetch_add(1, std::memory_order_relaxed) < spins) {
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        while (read(fds[0], &value, sizeof value) == sizeof value) reported = value;
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child stopped by itself with " << WEXITSTATUS(status);
        ASSERT_GT(reported, 0);

        log_.Clear();
        auto store = Open();
        EXPECT_TRUE(log_.Lines().empty()) << log_.Lines()[0];
        int frame = store->GetInt("frame");
        EXPECT_GE(frame, reported) << "round " << round;
        EXPECT_LE(frame, reported + 1) << "round " << round;
        EXPECT_EQ(store->GetInt("copy"), frame);
        EXPECT_EQ(store->GetFloat("half"), static_cast<float>(frame) * 0.5f);
        EXPECT_EQ(store->GetString("text"), std::to_string(frame));
        EXPECT_EQ(store->GetInt("key" + std::to_string(frame % 300)), frame);
    }
}

}  // namespace
}  // namespace vx
