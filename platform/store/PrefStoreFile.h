#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/PrefJournalCodec.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vx {

// The preference store's file: opening it, checking it, setting a damaged one aside, appending
// journal batches and folding them into the main table. The Log must outlive it.
//
// Layout (SQLite, WAL journal), user_version 2 (1: no journal table, read the same way):
//   prefs(key TEXT PRIMARY KEY, type INTEGER, ivalue INTEGER, fvalue REAL, svalue TEXT)
//   WITHOUT ROWID. type 1 = int (ivalue), 2 = float (ivalue holds the IEEE bits, which keep -0
//   and NaN exact; fvalue is a readable copy), 3 = string (svalue).
//   journal(seq INTEGER PRIMARY KEY, batch BLOB NOT NULL): committed frames not yet folded, each
//   a PrefJournalCodec batch. The store's content is prefs with every batch applied in seq order.
//
// A file that is not a database or is damaged is renamed to <path>.corrupt-<n> and replaced by an
// empty store. A file that exists but cannot be used right now (locked, read-only, I/O error) is
// left alone. A journal batch that cannot be read is logged, skipped and left in the file.
// Kept whole: every step shares one connection, its prepared statements and transaction rules.
class PrefStoreFile {
  public:
    using Value = std::variant<int, float, std::string>;
    using Contents = std::unordered_map<std::string, Value>;
    enum class Fold { Done, More, Failed };

    // Reads the store's content into `contents` and folds what a previous session left in the
    // journal. Null when the store has to live in memory (logged): `contents` then holds whatever
    // could be read.
    static std::unique_ptr<PrefStoreFile> Open(const std::string& path, Log& log,
                                               Contents& contents);
    // Folds everything and leaves a file that needs no log.
    ~PrefStoreFile();
    PrefStoreFile(const PrefStoreFile&) = delete;
    PrefStoreFile& operator=(const PrefStoreFile&) = delete;

    // How long Append and FoldStep wait at most for another writer of the file.
    void SetBusyWait(std::chrono::steady_clock::duration wait) { busyWait_ = wait; }
    // From here on every operation waits as long as opening does: closing is not in a frame.
    void PrepareClose();

    // One transaction; false with the reason when it did not go in.
    bool Append(std::string_view batch, std::string& error);
    // One transaction folding whole batches, oldest first, up to `maxOps` changes; a batch larger
    // than that folds in parts, what is left of it keeping its place.
    Fold FoldStep(size_t maxOps, std::string& error);
    // The size of the write-ahead log after the last commit.
    int64_t LogBytes() const;
    // Copies the log into the database without waiting for other programs.
    void Checkpoint();

  private:
    enum class Failure { None, Content, Environment };
    struct ChangeSet;

    PrefStoreFile(std::string path, Log& log) : log_(log), path_(std::move(path)) {}

    Failure Attach(Contents& contents, std::string& reason);
    Failure Load(Contents& contents, std::string& reason);
    Failure ReplayJournal(Contents& contents, std::string& reason);
    void Detach();
    bool Step(sqlite3_stmt* stmt);
    Fold FoldUpTo(size_t maxOps, std::string& error, int& rc);
    Fold FoldAll(std::string& error, int& rc);
    bool WriteChanges(const ChangeSet& changes);
    // Decodes the batch of journal row `seq` that `row` is on; a bad one is logged once and kept.
    bool ReadBatch(sqlite3_stmt* row, int64_t seq, std::vector<PrefJournalCodec::Record>& records);
    bool TableExists(const char* name, bool& exists, std::string& reason, Failure& failure);
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int frames);
    static int OnBusy(void* self, int attempt);

    Log& log_;
    std::string path_;
    std::set<int64_t> badBatches_;
    int walFrames_ = 0;  // log size after the last commit
    int pageSize_ = 4096;
    std::chrono::steady_clock::time_point busySince_;
    std::chrono::steady_clock::duration busyWait_{};

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* append_ = nullptr;
    sqlite3_stmt* readJournal_ = nullptr;
    sqlite3_stmt* dropBatch_ = nullptr;
    sqlite3_stmt* rewriteBatch_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
};

}  // namespace vx
