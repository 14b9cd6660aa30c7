/*
 * Runs the preference store on real files and checks them from outside through separate SQLite
 * connections. Writes stay in memory until Commit puts a frame's changes into the journal table as
 * one batch; Maintain folds batches into the prefs table in small steps, and closing or opening a
 * store folds the rest. A file has one writing owner, so tests close a store before they open the
 * next for writing. Further tests damage the file, lock it, hand over another program's database,
 * or kill the writing process, and check what the next opening finds.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Preferences.h"
#include "platform/store/PrefStore.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Reads the whole file without translating line ends. A file that cannot be opened reads as empty,
// which is why the tests assert that reference bytes are not empty.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Appends rather than Key("i", i), which GCC 12 at -O3 warns about in error.
std::string Key(std::string prefix, size_t n) {
    prefix += std::to_string(n);
    return prefix;
}

// The seed is fixed and the generator's sequence is set by the C++ standard, so the bytes are the
// same on each run.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

// Runs SQL on the file directly, as another program would.
void RawExec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // Returns from this helper alone on failure; the calling test goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // The text may hold several statements separated by semicolons, and they run in order. The
    // message is allocated by SQLite and goes back through sqlite3_free, which accepts null.
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Gives the first column of the first row. The result is -1 when the file does not open, the
// statement does not compile or no row comes back, so a failed look differs from a count of zero.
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
    // Closed even if opening failed, since SQLite can hand out a handle in that case too. Closing
    // also ends any lock this look took, before the store under test goes on.
    sqlite3_close(db);
    return count;
}

// Rows as text, NULL as "NULL": a reader of the file with nothing but SQLite.
std::vector<std::vector<std::string>> RawRows(const std::string& path, const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                std::vector<std::string> row;
                for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                    const auto* text = sqlite3_column_text(stmt, c);
                    // The length comes from SQLite and not from a terminator, so text with an
                    // embedded NUL keeps its tail.
                    row.push_back(text ? std::string(reinterpret_cast<const char*>(text),
                                                     sqlite3_column_bytes(stmt, c))
                                       : "NULL");
                }
                rows.push_back(std::move(row));
            }
        } else {
            // A statement that does not compile gives a row with the message, so a comparison
            // fails and shows the reason instead of reporting an empty table.
            rows.push_back({"error", sqlite3_errmsg(db)});
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

// Counts batches, not changes: a committed frame is one row however many keys it wrote, and the
// row stays until its batch is folded completely.
int JournalRows(const std::string& path) {
    return RawCount(path, "SELECT count(*) FROM journal");
}

class PrefStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterised tests contain a slash, which would make a nested directory out of
        // the name.
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps test programs that run at the same time out of each other's
        // directories. Leftovers under the same name are removed before the directory is made
        // anew.
        dir_ = fs::path(::testing::TempDir()) /
               ("vx-prefstore-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "prefs.db").string();
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a failed clean-up cannot turn into an
        // exception out of TearDown.
        fs::remove_all(dir_, ec);
    }

    // Opens the fixture's file as its owner. A second call while an earlier store is alive gets a
    // store that reads the committed state and saves nothing, so reset or leave the scope of the
    // first one before reopening it to write.
    std::unique_ptr<PrefStore> Open() { return PrefStore::Open(path_, log_); }

    fs::path dir_;
    std::string path_;
    // Shared by the stores a test opens, so lines add up across openings. Tests that count the
    // lines of a later opening clear it first.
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
    // Creating a new store is silent; log lines are kept for problems and their end.
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PrefStoreTest, AKeyOfAnotherTypeReadsAsTheDefault) {
    auto store = Open();
    store->SetInt("count", 5);
    store->SetFloat("volume", 0.25f);
    store->SetString("name", "ada");
    // Types are not converted: an int read as a float gives the caller's default, not 5.0f. HasKey
    // looks at the key alone and is true whatever the type.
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
        // The key is already on disk as an int here, so the second commit has to change the type
        // of an existing row and not just insert one.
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
        // Not committed explicitly; leaving the scope does it, and the next opening must see a
        // float.
        store->SetFloat("k", 1.5f);
    }
    auto store = Open();
    EXPECT_EQ(store->GetString("k", "none"), "none");
    EXPECT_EQ(store->GetFloat("k"), 1.5f);
    // A key has one row whatever types it went through; replacing must not leave the old one
    // behind.
    EXPECT_EQ(RawCount(path_, "SELECT count(*) FROM prefs"), 1);
}

TEST_F(PrefStoreTest, KeysNamedLikeValuesAreOrdinaryKeys) {
    {
        auto store = Open();
        store->SetString("false", "no");
        store->SetInt("empty", 0);
        store->SetFloat("null", -1.0f);
        // The empty string is a key like any other, and so is an empty value: further down, "true"
        // exists and reads as "" instead of the default.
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
    // Needed because the store stays open: the next one cannot become the owner and reads the
    // committed state, so a deletion still in memory would be missed. Five keys less one leave
    // four entries.
    store->Commit();
    auto again = Open();
    EXPECT_FALSE(again->HasKey("false"));
    EXPECT_TRUE(again->HasKey("empty"));
    EXPECT_EQ(again->Entries().size(), 4u);
}

TEST_F(PrefStoreTest, ValuesRoundTripExactlyThroughTheFile) {
    // The defaults used when reading back, such as 12345, are not among the values, so a key that
    // was lost cannot pass as one that was kept.
    const std::vector<int> ints = {0, -1, 1, INT_MIN, INT_MAX};
    // These are values where a detour through decimal text or double could lose something: the
    // sign of zero, the smallest denormal, infinities, NaN payload bits. The last literal is 2^24
    // + 1, which a float cannot hold, so what goes in and must come out is 16777216.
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
        for (size_t i = 0; i < ints.size(); ++i) store->SetInt(Key("i", i), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i) store->SetFloat(Key("f", i), floats[i]);
        for (size_t i = 0; i < strings.size(); ++i) store->SetString(Key("s", i), strings[i]);
        store->Commit();
    }
    auto store = Open();
    EXPECT_TRUE(log_.Lines().empty());
    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(store->GetInt(Key("i", i), 12345), ints[i]) << i;
    // Compared as bits, because NaN is not equal to itself and -0.0f equals 0.0f.
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat(Key("f", i), 12345.0f)),
                  std::bit_cast<uint32_t>(floats[i]))
            << i;
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(store->GetString(Key("s", i), "?"), strings[i]) << i;

    // The text tools show reads back as the same float.
    for (const PrefStore::Entry& e : store->Entries()) {
        // Entries gives values as text, so the floats are parsed back and compared with what
        // GetFloat returns.
        if (e.type != PrefStore::Type::Float) continue;
        float parsed = 0;
        auto r = std::from_chars(e.value.data(), e.value.data() + e.value.size(), parsed);
        ASSERT_EQ(r.ec, std::errc()) << e.value;
        float stored = store->GetFloat(e.key);
        // The text of a NaN does not carry its payload, so here it is enough that it parses as a
        // NaN.
        if (std::isnan(stored))
            EXPECT_TRUE(std::isnan(parsed)) << e.key;
        else
            EXPECT_EQ(std::bit_cast<uint32_t>(parsed), std::bit_cast<uint32_t>(stored)) << e.key;
    }
}

TEST_F(PrefStoreTest, EntriesAreSortedByKeyWithTypeAndText) {
    auto store = Open();
    // Set out of order on purpose; the result has to come back as a, b, c.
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
    EXPECT_TRUE(store->HasPending());
    EXPECT_EQ(store->GetInt("score"), 10);
    EXPECT_EQ(store->GetString("name"), "ada");
    // Both tables are empty as seen from outside although the store already returns the new
    // values: until Commit, changes live in the store's memory.
    EXPECT_EQ(RawCount(path_, "SELECT count(*) FROM prefs"), 0);
    EXPECT_EQ(JournalRows(path_), 0);

    // The frame goes to the journal as one row; an idle frame folds it into the table.
    ASSERT_TRUE(store->Commit());
    EXPECT_FALSE(store->HasPending());
    EXPECT_EQ(JournalRows(path_), 1);
    // The argument is a time budget in milliseconds, generous here, so that one call folds
    // whatever there is. True means that nothing is left to fold.
    EXPECT_TRUE(store->Maintain(1000));
    EXPECT_EQ(JournalRows(path_), 0);
    EXPECT_EQ(RawCount(path_, "SELECT ivalue FROM prefs WHERE key = 'score'"), 10);
    // Folding does not commit. The value 11 is pending while Maintain runs, so the table must
    // still hold 10 afterwards.
    store->SetInt("score", 11);
    EXPECT_EQ(store->GetInt("score"), 11);
    EXPECT_TRUE(store->Maintain(1000));
    EXPECT_EQ(JournalRows(path_), 0);
    EXPECT_EQ(RawCount(path_, "SELECT ivalue FROM prefs WHERE key = 'score'"), 10);
}

TEST_F(PrefStoreTest, ClosingCommitsWhatIsPending) {
    {
        auto store = Open();
        store->SetInt("a", 1);
        // No Commit follows: the store is destroyed with both changes pending, and the destructor
        // has to save them.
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
        // The order of changes within a frame counts. A delete followed by a set ends as the set,
        // and the reverse below ends as a deletion, though both reach the disk in the same batch.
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
        // Set after DeleteAll in the same frame, so it must survive while a and c, which came
        // before, do not.
        store->SetString("z", "after");
        EXPECT_EQ(store->Entries().size(), 1u);
        store->Commit();
    }
    {
        auto store = Open();
        ASSERT_EQ(store->Entries().size(), 1u);
        EXPECT_EQ(store->GetString("z"), "after");
        // Left to the closing store, which must save a clearing that has no later write beside it.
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
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything, so the store's
    // commits fail until the rollback below while reads go on.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("a", 2);
    store->SetString("b", "new");
    // A failed commit keeps the changes as pending. They are still read back, and after the lock
    // is gone a single commit saves them without their being set again.
    EXPECT_FALSE(store->Commit());
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(store->GetInt("a"), 2);
    EXPECT_EQ(log_.Lines().size(), 1u);  // once per failure, not per frame
    EXPECT_TRUE(log_.Contains("cannot save to " + path_));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store->Commit());
    EXPECT_TRUE(log_.Contains("works again"));
    // Closes the owner first; otherwise the next opening would be refused ownership of the file.
    store.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("a"), 2);
    EXPECT_EQ(reopened->GetString("b"), "new");
}

struct Damage {
    const char* name;
    const char* reason;  // expected in the log line
    // Creates the file at the given path and returns its exact bytes for later comparison. An
    // empty result means the damage could not be made, and the tests stop on it.
    std::string (*make)(const std::string& path);
};

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

std::string Garbage(const std::string& path) {
    // Two pages' worth of bytes without SQLite's file header. The fixed seed lets a failure be
    // repeated.
    std::string bytes = RandomBytes(8192, 7);
    WriteBytes(path, bytes);
    return bytes;
}

std::string ShortGarbage(const std::string& path) {
    // Shorter than the 100-byte header of an SQLite file, so there is not even a whole header to
    // look at.
    WriteBytes(path, "hello");
    return "hello";
}

std::string TextFile(const std::string& path) {
    WriteBytes(path, "x\n");
    return "x\n";
}

// Every page but the first is hit, so the damage reaches the rows whatever the page layout.
std::string DamagePages(const std::string& path) {
    std::string bytes = ReadBytes(path);
    // With fewer than three pages there might be no rows outside the first one to damage. The
    // empty result makes the calling test stop instead of passing on an intact file.
    if (bytes.size() < 3 * 4096) return "";
    // Starts at the second page and overwrites 300 bytes in each, from offset 100 up to 400: for
    // the page at 4096 that is 4196 to 4495. The first page with the file header and table list
    // stays readable, so opening works and the damage shows up in the integrity check.
    for (size_t page = 4096; page + 4096 <= bytes.size(); page += 4096)
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(page + 100),
                  bytes.begin() + static_cast<std::ptrdiff_t>(page + 400), '\xaa');
    WriteBytes(path, bytes);
    return bytes;
}

void FillStore(const std::string& path) {
    Log log;
    auto store = PrefStore::Open(path, log);
    // 500 values of 40 characters are 20000 bytes before keys and overhead, so the file grows past
    // the three pages DamagePages asks for. Closing the store at the end of the function moves the
    // rows into the main file, the one the callers then edit. The local log keeps this opening out
    // of the lines the test counts.
    for (int i = 0; i < 500; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'x'));
}

std::string DamagedPage(const std::string& path) {
    FillStore(path);
    return DamagePages(path);
}

// A store from before stores carried their application id: its tables tell it is ours.
std::string UnmarkedDamagedPage(const std::string& path) {
    FillStore(path);
    // Zero is what SQLite reports for a file that was never given an id, so the store has to be
    // recognised by its tables. This must run before the pages are damaged.
    RawExec(path, "PRAGMA application_id=0");
    return DamagePages(path);
}

// Our store whose table list is damaged: only the application id tells it is ours.
std::string DamagedSchema(const std::string& path) {
    FillStore(path);
    std::string bytes = ReadBytes(path);
    // The first 100 bytes are SQLite's file header, which includes the application id, and are
    // left alone. The rest of the first page holds the table list and is overwritten, so the
    // tables can no longer be read.
    std::fill(bytes.begin() + 100, bytes.begin() + 4096, '\x5a');
    WriteBytes(path, bytes);
    return bytes;
}

std::string ForeignDatabase(const std::string& path) {
    // The table has the store's own table name but other columns, so a match on the name must not
    // be enough to claim the file.
    RawExec(path, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('x', 'y')");
    return ReadBytes(path);
}

std::string OtherTables(const std::string& path) {
    RawExec(path, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine')");
    return ReadBytes(path);
}

std::string AnotherProgramsId(const std::string& path) {
    RawExec(path,
            "PRAGMA application_id=1234; CREATE TABLE prefs(key TEXT PRIMARY KEY, type "
            "INTEGER, ivalue INTEGER, fvalue REAL, svalue TEXT)");
    return ReadBytes(path);
}

// Another program's database, damaged: nothing says it is ours to set aside.
std::string DamagedForeignDatabase(const std::string& path) {
    RawExec(path, "CREATE TABLE notes(text TEXT)");
    // 40 rows of 400 characters make a file of several pages. The same range is then overwritten
    // as in DamagedSchema, but no application id was set, so the outcome has to be a refusal and
    // not a move.
    for (int i = 0; i < 40; ++i)
        RawExec(path, "INSERT INTO notes VALUES('" + std::string(400, 'n') + "')");
    std::string bytes = ReadBytes(path);
    std::fill(bytes.begin() + 100, bytes.begin() + 4096, '\x5a');
    WriteBytes(path, bytes);
    return bytes;
}

class PrefStoreDamageTest : public PrefStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PrefStoreDamageTest, IsReportedSetAsideAndReplacedByAnEmptyStore) {
    const Damage& damage = GetParam();
    // Runs before the fixture opens anything, and the returned bytes are what the file set aside
    // must equal.
    std::string bytes = damage.make(path_);
    ASSERT_FALSE(bytes.empty());

    {
        auto store = Open();
        // One line tells the whole story: the file, the reason and the name it was moved to.
        ASSERT_EQ(log_.Lines().size(), 1u);
        const std::string& line = log_.Lines()[0];
        EXPECT_NE(line.find(path_), std::string::npos) << line;
        EXPECT_NE(line.find(damage.reason), std::string::npos) << line;
        EXPECT_NE(line.find(path_ + ".corrupt-1"), std::string::npos) << line;
        EXPECT_EQ(ReadBytes(path_ + ".corrupt-1"), bytes);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->Problem(), "");
        EXPECT_TRUE(store->Entries().empty());
        // The replacement must be a working store, so a value goes in here, is committed by
        // closing and is read back below.
        store->SetInt("fresh", 1);
    }
    log_.Clear();
    auto store = Open();
    // The text streamed after an expectation is evaluated just on failure, so the first line is
    // not asked for when the log is empty.
    EXPECT_TRUE(log_.Lines().empty()) << log_.Lines()[0];
    EXPECT_EQ(store->GetInt("fresh"), 1);
}

// The reasons are matched as parts of the log line. The first two rows have readable tables and
// fail the integrity check; the third already fails when its table list is read.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefStoreDamageTest,
    ::testing::Values(Damage{"DamagedPage", "integrity check", &DamagedPage},
                      Damage{"UnmarkedDamagedPage", "integrity check", &UnmarkedDamagedPage},
                      Damage{"DamagedSchema", "malformed", &DamagedSchema}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// What is not one of our stores is never moved, written or replaced, whoever opens it.
class PrefStoreRefusalTest : public PrefStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PrefStoreRefusalTest, IsReportedAndLeftExactlyAsItIs) {
    const Damage& refusal = GetParam();
    const std::string bytes = refusal.make(path_);
    ASSERT_FALSE(bytes.empty());
    // Taken after the file was made. Together with the byte comparison below it would also reveal
    // a rewrite that put the same contents back.
    const auto before = fs::last_write_time(path_);
    {
        auto store = Open();
        EXPECT_FALSE(store->IsPersistent());
        ASSERT_EQ(log_.Lines().size(), 1u);
        const std::string& line = log_.Lines()[0];
        EXPECT_NE(line.find("cannot use " + path_), std::string::npos) << line;
        EXPECT_NE(line.find(refusal.reason), std::string::npos) << line;
        EXPECT_NE(line.find("left as it is"), std::string::npos) << line;
        // The reason stays available from the store itself, word for word as logged, for callers
        // that do not read the log.
        EXPECT_EQ(store->Problem(), line);
        EXPECT_TRUE(store->Entries().empty());
        store->SetInt("lost", 1);
        // The store falls back to memory, where a commit succeeds because there is nothing to save
        // to. IsPersistent tells a caller that the value will be lost.
        EXPECT_TRUE(store->Commit());
        EXPECT_FALSE(store->Flush() && store->IsPersistent());
    }
    // Opening for reading alone must give the same reason and leave the file just as untouched, so
    // the checks that follow cover both ways of opening.
    auto reader = PrefStore::OpenReadOnly(path_, log_);
    EXPECT_NE(reader->Problem().find(refusal.reason), std::string::npos) << reader->Problem();
    EXPECT_EQ(ReadBytes(path_), bytes);
    EXPECT_EQ(fs::last_write_time(path_), before);
    // Counts what is in the test's directory: the one file itself, so no companion file of SQLite
    // or of the store was left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
        << "no log, no lock file and nothing set aside beside it";
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefStoreRefusalTest,
    ::testing::Values(Damage{"Garbage", "not an SQLite database", &Garbage},
                      Damage{"ShortGarbage", "not an SQLite database", &ShortGarbage},
                      Damage{"TextFile", "not an SQLite database", &TextFile},
                      Damage{"ForeignDatabase", "not a preference store", &ForeignDatabase},
                      Damage{"OtherTables", "it holds other tables", &OtherTables},
                      Damage{"AnotherProgramsId", "another program's database", &AnotherProgramsId},
                      Damage{"DamagedForeignDatabase", "not one of our stores",
                             &DamagedForeignDatabase}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(PrefStoreTest, ASecondDamagedFileDoesNotReplaceTheFirstSetAside) {
    const std::string first = DamagedPage(path_);
    ASSERT_FALSE(first.empty());
    // The temporary store finds the damage, sets the file aside as .corrupt-1, starts an empty one
    // and saves x when it is destroyed at the end of the statement. That leaves the path free to
    // be filled and damaged once more.
    Open()->SetInt("x", 1);
    const std::string second = DamagedPage(path_);
    ASSERT_FALSE(second.empty());
    Open();
    EXPECT_EQ(ReadBytes(path_ + ".corrupt-1"), first);
    EXPECT_EQ(ReadBytes(path_ + ".corrupt-2"), second);
    EXPECT_TRUE(log_.Contains(path_ + ".corrupt-2"));
}

TEST_F(PrefStoreTest, BadRowsAreSkippedWithALogLineAndLeftInTheFile) {
    // Made by hand so that the rows can break the store's rules: a type that does not exist, 2^40
    // where an int has 32 bits, text in an integer column, a string without a value and 1e300,
    // which is beyond float. The row "plainfloat" has no bit pattern beside its value, yet it is
    // valid and is read from the fvalue column.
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
        // One line for each of the five bad rows, and none for the two good ones.
        EXPECT_EQ(log_.Lines().size(), 5u);
        store->SetInt("good", 8);
    }
    // Changing one good key and closing must not rewrite the table from memory: the skipped rows
    // are still there, so the count stays at 7.
    EXPECT_EQ(RawCount(path_, "SELECT count(*) FROM prefs"), 7);
    EXPECT_EQ(RawCount(path_, "SELECT ivalue FROM prefs WHERE key = 'good'"), 8);
}

TEST_F(PrefStoreTest, AnUnusableLocationFallsBackToMemoryAndLeavesFilesAlone) {
    WriteBytes(dir_ / "file", "not a directory");
    // The path runs through a regular file, so neither the directory nor the store can be created
    // there.
    std::string underFile = (dir_ / "file" / "prefs.db").string();
    auto store = PrefStore::Open(underFile, log_);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(log_.Contains("cannot use " + underFile));
    store->SetInt("a", 1);
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(ReadBytes(dir_ / "file"), "not a directory");

    // A directory in the store's place is not a damaged store. It must stay where it is, and
    // nothing may be set aside.
    fs::create_directories(dir_ / "adir");
    auto onDir = PrefStore::Open((dir_ / "adir").string(), log_);
    EXPECT_FALSE(onDir->IsPersistent());
    EXPECT_TRUE(fs::is_directory(dir_ / "adir"));
    EXPECT_FALSE(fs::exists((dir_ / "adir").string() + ".corrupt-1"));
}

// One owner at a time, in this process or another: a second one reads what the first has
// committed and writes nothing.
TEST_F(PrefStoreTest, ASecondOwnerIsRefusedAndReadsWhatTheFirstCommitted) {
    auto owner = Open();
    owner->SetInt("level", 7);
    ASSERT_TRUE(owner->Commit());
    {
        // A log of its own, so that the last line can be compared with this store's problem text.
        Log log;
        auto second = PrefStore::Open(path_, log);
        EXPECT_FALSE(second->IsPersistent());
        EXPECT_TRUE(
            log.Contains("cannot use " + path_ + " (in use by another program of this game)"));
        EXPECT_EQ(second->Problem(), log.Lines().back());
        EXPECT_EQ(second->GetInt("level"), 7);
        // This write stays in the second store's memory. After the owner saves 8 and closes, the
        // next opening reads 8, so the 3 left no trace in the file.
        second->SetInt("level", 3);
        EXPECT_TRUE(second->Commit());
    }
    owner->SetInt("level", 8);
    ASSERT_TRUE(owner->Commit());
    owner.reset();
    // Possible just because the owner was reset above: ownership ends with the store object and
    // leaves nothing behind that blocks the next one.
    auto next = Open();
    EXPECT_TRUE(next->IsPersistent()) << "the lock went with its owner";
    EXPECT_EQ(next->GetInt("level"), 8);
}

std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    // The order of a directory iterator is unspecified, so the names are sorted to make two
    // listings comparable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(PrefStoreTest, AReadOnlyOpenChangesNoFileWithOrWithoutAnOwner) {
    {
        auto store = Open();
        store->SetInt("a", 1);
        store->SetString("b", "two");
    }
    // Taken after the writing store has closed, so the main file holds everything and no companion
    // file should be part of the listing.
    const std::string bytes = ReadBytes(path_);
    const auto names = Listing(dir_);
    {
        auto reader = PrefStore::OpenReadOnly(path_, log_);
        EXPECT_EQ(reader->Problem(), "");
        EXPECT_EQ(reader->GetInt("a"), 1);
        EXPECT_EQ(reader->GetString("b"), "two");
        // A read-only store accepts writes and commits in memory; the byte comparison after its
        // scope shows that they did not reach the file.
        reader->SetInt("a", 5);
        EXPECT_TRUE(reader->Commit());
        EXPECT_EQ(Listing(dir_), names) << "no log or shared-memory file beside it";
    }
    EXPECT_EQ(ReadBytes(path_), bytes);
    EXPECT_EQ(Listing(dir_), names);
    EXPECT_TRUE(log_.Lines().empty());

    auto owner = Open();
    owner->SetInt("a", 2);
    ASSERT_TRUE(owner->Commit());
    // The owner is still open and has not been asked to fold, so the reader has to take the
    // committed batch into account and not the prefs table alone.
    EXPECT_EQ(PrefStore::OpenReadOnly(path_, log_)->GetInt("a"), 2) << "its committed frames";
    // A missing file is no problem for a reader: it sees an empty store, and asking must not
    // create the file.
    auto missing = PrefStore::OpenReadOnly((dir_ / "none.db").string(), log_);
    EXPECT_EQ(missing->Problem(), "");
    EXPECT_TRUE(missing->Entries().empty());
    EXPECT_FALSE(fs::exists(dir_ / "none.db"));
}

// Another program holds the file as the program ends: the last commit waits once, says why it
// failed, and closing gives up at once.
TEST_F(PrefStoreTest, TheLastCommitWaitsOnceAndSaysWhyItFailed) {
    auto store = Open();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("won", 7);
    // Flush differs from a failed Commit in an important way for the caller: the reason is
    // available from Problem afterwards, which a program about to end can still show.
    EXPECT_FALSE(store->Flush());
    EXPECT_NE(store->Problem().find("cannot save to " + path_), std::string::npos)
        << store->Problem();
    EXPECT_FALSE(store->Flush());
    // Two failed attempts have not thrown the change away, so the Flush after the rollback saves
    // it and clears the problem.
    EXPECT_TRUE(store->HasPending());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->Problem(), "");
    store.reset();
    EXPECT_EQ(Open()->GetInt("won"), 7);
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
    // Pending changes are tracked without a file too, so code that asks before committing behaves
    // alike on both kinds of store.
    EXPECT_TRUE(store->HasPending());
    EXPECT_TRUE(store->Commit());
    EXPECT_FALSE(store->HasPending());
    EXPECT_TRUE(store->Maintain(0));
    EXPECT_TRUE(log_.Lines().empty());
}

// A child process writes frames and is killed at seeded moments; every frame whose commit it
// reported must be on disk, whole. The rounds differ in how the child folds: never (the whole
// session is in the journal), a little on every idle frame, or one step per idle frame with a
// long fold now and then; every 25th frame also writes 300 more keys, a batch that folds in parts.
TEST_F(PrefStoreTest, CommittedFramesSurviveAKilledProcess) {
    // The last name is the number of styles. Nine rounds modulo 3 run each style three times, on
    // the same file, which keeps growing from round to round.
    enum Folding { kNever, kIdleBudget, kSteps, kStyles };
    constexpr int kBulkEvery = 25;
    constexpr int kBulkKeys = 300;
    // Seeded, so the numbers of frames and spins are the same on each run; the exact moment of the
    // kill still depends on the scheduler.
    std::mt19937 rng(20240611);
    bool killedWithJournal = false, killedAfterFolds = false;
    for (int round = 0; round < 9; ++round) {
        const int folding = round % kStyles;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // No store is open in the parent at this point, since the one below ends with its round.
        // An SQLite connection must not be carried across a fork.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Log log;
            auto store = PrefStore::Open(path_, log);
            // The child leaves through _exit, which skips the exit handlers and static destructors
            // it inherited from the test program. The distinct codes show in the failure message
            // below if it stops by itself.
            if (!store->IsPersistent() || !log.Lines().empty()) _exit(3);
            int frame = store->GetInt("frame");
            for (int n = 0; n < 10000000; ++n) {
                // Continues from the frame found in the file, so numbers go on rising over the
                // rounds. The keys written next all derive from this number, and the parent uses
                // that to tell whether a frame is whole.
                ++frame;
                store->SetInt("frame", frame);
                store->SetInt("copy", frame);
                store->SetFloat("half", static_cast<float>(frame) * 0.5f);
                store->SetString("text", std::to_string(frame));
                store->SetInt("key" + std::to_string(frame % 300), frame);
                if (frame % kBulkEvery == 0)
                    for (int k = 0; k < kBulkKeys; ++k)
                        store->SetInt("bulk" + std::to_string(k), frame);
                // The frame is reported after its commit has succeeded, not before. A number seen
                // by the parent therefore stands for a frame that must be on disk.
                if (store->Commit() && write(fds[1], &frame, sizeof frame) != sizeof frame)
                    _exit(4);
                if (folding == kIdleBudget) {
                    store->Maintain(0.3);
                } else if (folding == kSteps) {
                    store->Maintain(0);
                    // On the 97th frame of each run of 97 a long fold follows the short one, so
                    // kills can also meet a fold of many steps.
                    if (n % 97 == 96) store->Maintain(50);
                }
            }
            _exit(5);
        }
        // The parent must close its copy of the writing end, or the reads after the kill would
        // wait for ever instead of seeing the end of the pipe.
        close(fds[1]);
        int frames = std::uniform_int_distribution<int>(1, 6000)(rng);
        int reported = -1, value = 0;
        for (int got = 0; got < frames && read(fds[0], &value, sizeof value) == sizeof value; ++got)
            reported = value;
        // Spinning for a random count after the last read moves the kill to different points
        // within a frame: in the commit, in a fold or between them. The atomic counter keeps the
        // loop from being optimised away.
        unsigned spins = std::uniform_int_distribution<unsigned>(0, 300000)(rng);
        std::atomic<unsigned> spun{0};
        while (spun.fetch_add(1, std::memory_order_relaxed) < spins) {
        }
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is gone. Numbers it wrote before dying are still in the pipe and
        // are read out next, so that the last reported frame is the true one.
        waitpid(pid, &status, 0);
        while (read(fds[0], &value, sizeof value) == sizeof value) reported = value;
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child stopped by itself with " << WEXITSTATUS(status);
        ASSERT_GT(reported, 0);

        // Looked at before the store is reopened, because opening folds the journal and would hide
        // what the kill left behind.
        const int journal = JournalRows(path_);
        killedWithJournal |= journal > 0;
        // Remembers whether some round was killed after bulk keys had been folded into the table.
        // With the flag for a journal left behind, it proves at the end that the rounds met both
        // situations.
        killedAfterFolds |=
            folding != kNever && journal >= 0 &&
            RawCount(path_, "SELECT count(*) FROM prefs WHERE key LIKE 'bulk%'") == kBulkKeys;

        log_.Clear();
        auto store = Open();
        EXPECT_TRUE(log_.Lines().empty()) << log_.Lines()[0];
        int frame = store->GetInt("frame");
        // The file may be one frame ahead of the last report, when the kill falls between a commit
        // and its report. It cannot be two ahead, since the child reports each successful commit
        // before it starts the next.
        EXPECT_GE(frame, reported) << "round " << round;
        EXPECT_LE(frame, reported + 1) << "round " << round;
        // These keys were written in the same frame, so a different number in one of them would
        // mean that the batch was saved or folded in part.
        EXPECT_EQ(store->GetInt("copy"), frame);
        EXPECT_EQ(store->GetFloat("half"), static_cast<float>(frame) * 0.5f);
        EXPECT_EQ(store->GetString("text"), std::to_string(frame));
        EXPECT_EQ(store->GetInt("key" + std::to_string(frame % 300)), frame);
        // The last frame that wrote the bulk keys: for frame 137 that is 137 - 12 = 125. It is 0
        // before the first such frame, and then there is nothing to check.
        const int bulk = frame - frame % kBulkEvery;
        for (int k = 0; k < kBulkKeys && bulk > 0; ++k)
            ASSERT_EQ(store->GetInt("bulk" + std::to_string(k)), bulk)
                << "round " << round << " key " << k;
        EXPECT_EQ(JournalRows(path_), 0) << "opening folds what the killed process left";
    }
    EXPECT_TRUE(killedWithJournal);
    EXPECT_TRUE(killedAfterFolds);
}

TEST_F(PrefStoreTest, MaintainFoldsTheJournalIntoTheMainTable) {
    const float nan = std::bit_cast<float>(0x7fc01234u);
    auto store = Open();
    store->SetInt("i", -5);
    store->SetFloat("f", 0.5f);
    store->SetString("gone", "soon");
    ASSERT_TRUE(store->Commit());
    store->SetFloat("nan", nan);
    store->SetString("s", std::string("a\0b", 3));
    store->DeleteKey("gone");
    ASSERT_TRUE(store->Commit());
    store->SetInt("i", 7);
    ASSERT_TRUE(store->Commit());
    // Three commits are three rows, although the key "i" occurs in two of them; batches are not
    // merged in the journal.
    EXPECT_EQ(JournalRows(path_), 3);
    EXPECT_EQ(RawCount(path_, "SELECT count(*) FROM prefs"), 0);

    EXPECT_TRUE(store->Maintain(1000));
    EXPECT_EQ(JournalRows(path_), 0);
    using Rows = std::vector<std::vector<std::string>>;
    // A float keeps its exact bits as an integer in ivalue, 1056964608 for 0.5f, beside a readable
    // fvalue. SQLite has no NaN and stores NULL for it, so for that key the bits are what
    // survives. The string is shown in hex because its NUL byte would be hard to see as text.
    EXPECT_EQ(RawRows(path_,
                      "SELECT key, type, ivalue, fvalue, iif(svalue IS NULL, NULL, hex(svalue)) "
                      "FROM prefs ORDER BY key"),
              (Rows{{"f", "2", std::to_string(std::bit_cast<int32_t>(0.5f)), "0.5", "NULL"},
                    {"i", "1", "7", "NULL", "NULL"},
                    {"nan", "2", std::to_string(std::bit_cast<int32_t>(nan)), "NULL", "NULL"},
                    {"s", "3", "NULL", "NULL", "610062"}}));
    EXPECT_TRUE(store->Maintain(1000)) << "nothing left";
    EXPECT_TRUE(log_.Lines().empty());
}

// Each frame writes more than half a step of keys, so that Maintain(0) folds one batch at a time;
// the table must hold exactly the state after the batches folded so far.
TEST_F(PrefStoreTest, DeleteAllInsideABatchWipesOnlyWhatCameBeforeIt) {
    using State = std::map<std::string, std::string>;
    struct Action {
        enum { Set, Delete, DeleteAll } kind;
        std::string key;
        int value = 0;
    };
    // Pads a frame with 40 more keys. A step takes up to 64 changes, so after a batch of 43 or 44
    // the next one no longer fits, and Maintain(0) stops between them. The frame number in the
    // names keeps the padding of the frames apart.
    auto fill = [](std::vector<Action> actions, int frame) {
        for (int i = 0; i < 40; ++i)
            actions.push_back({Action::Set,
                               "fill" + std::to_string(frame) + "." + std::to_string(i),
                               frame * 100 + i});
        return actions;
    };
    const std::vector<std::vector<Action>> frames = {
        fill({{Action::Set, "a", 1}, {Action::Set, "b", 2}, {Action::Set, "c", 3}}, 1),
        fill({{Action::Set, "b", 20},
              {Action::DeleteAll, ""},
              {Action::Set, "c", 30},
              {Action::Set, "d", 40}},
             2),
        fill({{Action::Set, "a", 100}, {Action::Delete, "d"}, {Action::Delete, "fill2.0"}}, 3),
    };
    // A plain map plays the frames as the reference: after[n] is the state once n batches have
    // been applied, and after[0] is empty.
    std::vector<State> after(1);
    for (const auto& actions : frames) {
        State state = after.back();
        for (const Action& a : actions) {
            if (a.kind == Action::Set) state[a.key] = std::to_string(a.value);
            if (a.kind == Action::Delete) state.erase(a.key);
            // In frame 2 this drops a, b and the padding of frame 1, including the b set a moment
            // before. The c and d that follow remain, and so does the padding of frame 2.
            if (a.kind == Action::DeleteAll) state.clear();
        }
        after.push_back(state);
    }
    auto table = [&] {
        State state;
        for (const auto& row : RawRows(path_, "SELECT key, ivalue FROM prefs"))
            state[row[0]] = row[1];
        return state;
    };

    // Starts from a new file for each number of folds from none to all three, so that the table is
    // seen at each boundary between batches.
    for (size_t folds = 0; folds <= frames.size(); ++folds) {
        SCOPED_TRACE("folds " + std::to_string(folds));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            auto store = Open();
            for (const auto& actions : frames) {
                for (const Action& a : actions) {
                    if (a.kind == Action::Set) store->SetInt(a.key, a.value);
                    if (a.kind == Action::Delete) store->DeleteKey(a.key);
                    if (a.kind == Action::DeleteAll) store->DeleteAll();
                }
                ASSERT_TRUE(store->Commit());
            }
            for (size_t i = 0; i < folds; ++i) store->Maintain(0);
            EXPECT_EQ(JournalRows(path_), static_cast<int>(frames.size() - folds));
            EXPECT_EQ(table(), after[folds]);
            // What the store returns does not depend on how far folding has come; it is the final
            // state from the first commit on.
            EXPECT_EQ(store->Entries().size(), after.back().size());
        }
        EXPECT_EQ(table(), after.back()) << "closing folds the rest";
        auto store = Open();
        State reopened;
        for (const PrefStore::Entry& e : store->Entries()) reopened[e.key] = e.value;
        EXPECT_EQ(reopened, after.back());
    }
}

TEST_F(PrefStoreTest, ABatchHoldsOnlyTheLastOfManyWritesOfAKey) {
    auto store = Open();
    for (int i = 0; i < 1000; ++i) store->SetInt("k", i);
    store->SetFloat("k", 2.5f);
    store->SetString("k", "last");
    for (int i = 0; i < 100; ++i) {
        // The key never reaches the disk as a value. Its deletion is still recorded, since the
        // batch need not know whether an older row exists.
        store->SetInt("brief", i);
        store->DeleteKey("brief");
    }
    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(JournalRows(path_), 1);
    // "k" with its string, and the deletion of "brief": a few dozen bytes.
    EXPECT_LE(RawCount(path_, "SELECT length(batch) FROM journal"), 32);
    EXPECT_TRUE(store->Maintain(1000));
    using Rows = std::vector<std::vector<std::string>>;
    EXPECT_EQ(RawRows(path_, "SELECT key, type, svalue FROM prefs"), (Rows{{"k", "3", "last"}}));
}

// The clock steps 0.125 ms per reading; Maintain reads it at the start and after each step, and
// stops when the last step's duration says the next would end past the budget. The batches are
// of 40 keys, so a step (64 changes under 0.64 ms) folds one.
TEST_F(PrefStoreTest, MaintainStopsAtItsBudgetAndFoldsTheRestLater) {
    struct Case {
        double budgetMs;
        int batches;
    };
    // With a budget of 0.3, one step leaves 0.125 used and a forecast of 0.25, so a second step
    // runs; after it the forecast is 0.375 and Maintain stops. With 0.55 the forecast after three
    // steps is 0.5 and after four 0.625, hence four batches. A budget of 0 still allows one step,
    // so repeated calls make progress.
    for (const Case& c : {Case{0.0, 1}, Case{0.3, 2}, Case{0.55, 4}}) {
        SCOPED_TRACE("budget " + std::to_string(c.budgetMs));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        auto store = Open();
        double now = 0;
        // Replaces the clock before any folding, so the outcome does not depend on how fast the
        // machine is.
        store->SetClock([&now] { return now += 0.125; });
        constexpr int kFrames = 12;
        for (int frame = 0; frame < kFrames; ++frame) {
            for (int k = 0; k < 40; ++k) store->SetInt(Key(Key("f", frame) + ".", k), frame);
            ASSERT_TRUE(store->Commit());
        }
        EXPECT_FALSE(store->Maintain(c.budgetMs));
        EXPECT_EQ(JournalRows(path_), kFrames - c.batches);
        // Oldest first, whole batches.
        EXPECT_EQ(RawCount(path_, "SELECT count(*) FROM prefs"), 40 * c.batches);
        // Frame numbers serve as values, so the largest one in the table names the newest batch
        // folded: with 2 batches it is 1.
        EXPECT_EQ(RawCount(path_, "SELECT max(ivalue) FROM prefs"), c.batches - 1);
        // The call above counts as the first. Since a call folds one batch or more, twelve calls
        // must be enough for twelve frames, and the limit keeps a failure from looping for ever.
        int calls = 1;
        while (!store->Maintain(c.budgetMs)) ASSERT_LE(++calls, kFrames);
        EXPECT_EQ(JournalRows(path_), 0);
        EXPECT_EQ(RawCount(path_, "SELECT count(*) FROM prefs"), 40 * kFrames);
    }
}

TEST_F(PrefStoreTest, ABatchLargerThanAStepFoldsInPartsAndReadsWholeMeanwhile) {
    auto store = Open();
    // With the name below that is one batch of 1001 changes, or sixteen steps at 64 changes each.
    for (int k = 0; k < 1000; ++k) store->SetInt("progress.level" + std::to_string(k), k);
    store->SetString("progress.name", "whole");
    ASSERT_TRUE(store->Commit());
    for (int call = 1; call <= 5; ++call) {
        EXPECT_FALSE(store->Maintain(0));
        // One step per call moves 64 keys, so five calls make 320 rows. The journal still has its
        // one row, because a batch leaves it when its last part has been folded.
        EXPECT_EQ(RawCount(path_, "SELECT count(*) FROM prefs"), 64 * call);
        EXPECT_EQ(JournalRows(path_), 1);
    }
    {
        // Another reader: the table plus what is left of the batch.
        Log log;
        auto other = PrefStore::OpenReadOnly(path_, log);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(other->Problem(), "");
        // The 320 rows already folded and the remaining 681 changes must add up to the full 1001,
        // none twice and none missing.
        ASSERT_EQ(other->Entries().size(), 1001u);
        for (int k = 0; k < 1000; ++k)
            ASSERT_EQ(other->GetInt("progress.level" + std::to_string(k), -1), k) << k;
        EXPECT_EQ(other->GetString("progress.name"), "whole");
    }
    EXPECT_EQ(JournalRows(path_), 1) << "a reader folds nothing";
    EXPECT_TRUE(store->Maintain(50));
    EXPECT_EQ(RawCount(path_, "SELECT count(*) FROM prefs"), 1001);
}

// Frames in the log as another program sees it; asking checkpoints, so it is the last look.
int LogFrames(const std::string& path) {
    sqlite3* db = nullptr;
    int frames = -1, copied = -1;
    // The log is found once something has been read.
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) ==
            SQLITE_OK)
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
    sqlite3_close(db);
    return frames;
}

// Over 32 MiB of log: only a generous budget (a scene load's) checkpoints it, and restarts the
// log there rather than in the next frame's commit.
TEST_F(PrefStoreTest, OnlyAGenerousMaintainCheckpointsALargeLog) {
    struct Case {
        const char* name;
        // A pointer to a member function, so that both ways of folding run through the same steps
        // below.
        bool (PrefStore::*maintain)();
        bool checkpoints;
    };
    for (const Case& c : {Case{"idle frame", &PrefStore::MaintainIdleFrame, false},
                          Case{"scene load", &PrefStore::MaintainAfterLoad, true}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        auto store = Open();
        for (int frame = 0; frame < 900; ++frame) {
            // 900 commits of 40000 bytes put more than 36000000 bytes into the log, past 32 MiB,
            // which is 33554432. The letter changes from frame to frame, so no write repeats the
            // value before it.
            store->SetString("save", std::string(40000, static_cast<char>('a' + frame % 26)));
            ASSERT_TRUE(store->Commit());
        }
        ASSERT_GT(fs::file_size(path_ + "-wal"), 36'000'000u);
        // Repeats until the call reports that nothing is left, so the two cases differ in their
        // checkpointing and not in how much was folded.
        while (!((*store).*c.maintain)()) {
        }
        const int frames = LogFrames(path_);
        if (!c.checkpoints) {
            // 36000000 bytes in pages of 4096 are about 8789 frames, so a count above 8000 means
            // that the log was left as it was. After a checkpoint with a restart there is at most
            // a handful of new frames.
            EXPECT_GT(frames, 8000);
        } else {
            EXPECT_GE(frames, 1);
            EXPECT_LT(frames, 10);
        }
    }
}

TEST_F(PrefStoreTest, AFoldBlockedByAnotherWriterLeavesTheJournalForLater) {
    auto store = Open();
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Commit());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->Maintain(0.3));
    // The second failure adds no line to the log, the same rule as for commits that fail in a row.
    EXPECT_FALSE(store->Maintain(0.3));
    EXPECT_EQ(log_.Lines().size(), 1u);
    EXPECT_TRUE(log_.Contains("cannot fold the journal of " + path_));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The failed folds removed nothing: the batch is still in the journal, and the fold that
    // follows can apply it.
    EXPECT_EQ(JournalRows(path_), 1);

    EXPECT_TRUE(store->Maintain(0.3));
    EXPECT_TRUE(log_.Contains("works again"));
    EXPECT_EQ(JournalRows(path_), 0);
    EXPECT_EQ(RawCount(path_, "SELECT ivalue FROM prefs WHERE key = 'a'"), 1);
}

TEST_F(PrefStoreTest, AFileFromBeforeTheJournalReadsAndGainsOne) {
    // A file in the older layout, made by hand: the prefs table alone and user_version 1. The
    // volume has the bits of -0.0f in ivalue but a plain 0.0 in fvalue, so the check on the sign
    // below shows that the bits are preferred where both exist.
    RawExec(path_,
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue "
            "INTEGER, fvalue REAL, svalue TEXT) WITHOUT ROWID;"
            "INSERT INTO prefs VALUES('level', 1, 12, NULL, NULL);"
            "INSERT INTO prefs VALUES('volume', 2, " +
                std::to_string(std::bit_cast<int32_t>(-0.0f)) +
                ", 0.0, NULL);"
                "INSERT INTO prefs VALUES('name', 3, NULL, NULL, 'ada');"
                "PRAGMA user_version=1;");
    {
        auto store = Open();
        EXPECT_TRUE(log_.Lines().empty()) << log_.Lines()[0];
        EXPECT_EQ(store->GetInt("level"), 12);
        EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("volume", 1.0f)), 0x80000000u);
        EXPECT_EQ(store->GetString("name"), "ada");
        // A count of 0 also shows that the journal table now exists, since the count would be -1
        // without it.
        EXPECT_EQ(JournalRows(path_), 0);
        store->SetInt("level", 13);
    }
    using Rows = std::vector<std::vector<std::string>>;
    EXPECT_EQ(RawRows(path_, "SELECT key, ivalue, svalue FROM prefs ORDER BY key"),
              (Rows{{"level", "13", "NULL"},
                    {"name", "NULL", "ada"},
                    {"volume", std::to_string(std::bit_cast<int32_t>(-0.0f)), "NULL"}}));
    // Opening has raised the version from 1 to 2 along with adding the journal, while the older
    // rows above kept their contents.
    EXPECT_EQ(RawCount(path_, "PRAGMA user_version"), 2);
}

struct BadBatch {
    const char* name;
    const char* value;  // SQL
    const char* reason;
};

void PrintTo(const BadBatch& b, std::ostream* os) {
    *os << b.name << " " << b.value;
}

class PrefStoreBadBatchTest : public PrefStoreTest,
                              public ::testing::WithParamInterface<BadBatch> {};

// Batch 11 sets "after" to 7: it still applies, after a damaged batch 10 that stays in the file.
TEST_P(PrefStoreBadBatchTest, IsLoggedSkippedAndKept) {
    // Opening and closing first creates the tables and folds "kept", so the inserts below find a
    // journal and there is a good value beside the bad batch.
    Open()->SetInt("kept", 1);
    RawExec(path_, std::string("INSERT INTO journal(seq, batch) VALUES(10, ") + GetParam().value +
                       "), (11, X'01010005616674657207000000')");
    // Opens the file twice because the damaged batch stays: the same single line must appear
    // again, and the good values must be there both times, although batch 11 is gone from the
    // journal after the first round.
    for (int open = 0; open < 2; ++open) {
        log_.Clear();
        auto store = Open();
        ASSERT_EQ(log_.Lines().size(), 1u);
        EXPECT_TRUE(log_.Contains(path_ + ": skipped journal batch 10 (" + GetParam().reason))
            << log_.Lines()[0];
        EXPECT_EQ(store->GetInt("kept"), 1);
        EXPECT_EQ(store->GetInt("after"), 7);
        EXPECT_EQ(store->Entries().size(), 2u);
        // The skipped batch does not count as work left. If it did, a loop that calls Maintain
        // until it returns true would not end.
        EXPECT_TRUE(store->Maintain(1000));
        EXPECT_EQ(RawCount(path_, "SELECT seq FROM journal"), 10);
        EXPECT_EQ(JournalRows(path_), 1);
    }
}

// The reasons are the codec's own messages, or the start of one, except for the last row, which is
// not a blob at all and so has nothing to decode. Byte 1 is the first record, right after the
// format byte.
INSTANTIATE_TEST_SUITE_P(
    Blobs, PrefStoreBadBatchTest,
    ::testing::Values(BadBatch{"Empty", "X''", "empty"},
                      BadBatch{"Format", "X'02'", "unknown format 2"},
                      BadBatch{"Tag", "X'0109'", "unknown record 9 at byte 1"},
                      BadBatch{"KeyCut", "X'010100FF'", "key cut short at byte 1"},
                      BadBatch{"KeyPrefix", "X'0101050161'", "key shares more"},
                      BadBatch{"ValueCut", "X'01010001610700'", "value cut short at byte 1"},
                      BadBatch{"StringCut", "X'0103000161056869'", "value cut short at byte 1"},
                      BadBatch{"Text", "'hello'", "not a blob"}),
    [](const ::testing::TestParamInfo<BadBatch>& info) { return std::string(info.param.name); });

TEST_F(PrefStoreTest, TheEngineFoldsOnIdleFramesAndSceneLoads) {
    fs::create_directories(dir_ / "content" / "scenes");
    WriteBytes(dir_ / "content" / "scenes" / "s.json", R"({"objects": [{"name": "A"}]})");
    EngineConfig config;
    config.contentDir = (dir_ / "content").string();
    config.prefsPath = path_;
    // Asks for the file in prefsPath and not a store in memory, since the test watches that file
    // from outside.
    config.prefsInMemory = false;
    Engine engine(config);

    engine.prefs().SetInt("a", 1);
    // The engine itself commits at each frame and calls Maintain; the test makes no call to
    // either.
    engine.Step(1);
    EXPECT_EQ(JournalRows(path_), 1) << "a frame with writes commits them";
    engine.Step(1);
    EXPECT_EQ(JournalRows(path_), 0) << "the next frame has none and folds";
    EXPECT_EQ(RawCount(path_, "SELECT ivalue FROM prefs WHERE key = 'a'"), 1);

    engine.prefs().SetInt("b", 2);
    engine.Step(1);
    EXPECT_EQ(JournalRows(path_), 1);
    // The frame before had writes and so did not fold. Loading a scene does it right away, without
    // waiting for an idle frame.
    ASSERT_TRUE(engine.LoadSceneFile("scenes/s.json", "S")) << engine.log().Lines().back();
    EXPECT_EQ(JournalRows(path_), 0);
    EXPECT_EQ(RawCount(path_, "SELECT ivalue FROM prefs WHERE key = 'b'"), 2);
}

}  // namespace
}  // namespace vx
