#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Log.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vx {

// The game's persistent key-value store: 32-bit ints, 32-bit floats and UTF-8 strings under text
// keys. Reads come from memory. One store is used from one thread and starts none; the Log must
// outlive it.
//
// Commit() appends the frame's changes, coalesced, as one journal row: one small insert however
// many keys changed. Maintain() folds journal rows into the main table in bounded steps, on frames
// that wrote nothing and during scene loads; opening replays and folds everything, closing folds
// everything and truncates the write-ahead log. Checkpoints never run in Commit().
//
// Once Commit() has returned true its changes survive the process being killed; a power cut may
// lose the last few commits but not the file (WAL with synchronous=NORMAL).
//
// File layout (SQLite, WAL journal), user_version 2 (1: no journal table, read the same way):
//   prefs(key TEXT PRIMARY KEY, type INTEGER, ivalue INTEGER, fvalue REAL, svalue TEXT)
//   WITHOUT ROWID. type 1 = int (ivalue), 2 = float (ivalue holds the IEEE bits, which keep -0
//   and NaN exact; fvalue is a readable copy), 3 = string (svalue).
//   journal(seq INTEGER PRIMARY KEY, batch BLOB NOT NULL): committed frames not yet folded. The
//   store's content is prefs with every batch applied in seq order. A batch is the byte 1, then
//   records: a tag byte (0 delete all, 1 int, 2 float, 3 string, 4 delete key); tags 1 to 4 go on
//   with the key, as a varint count of leading bytes shared with the last key before it and a
//   varint length and bytes for the rest; then an int or float with 4 bytes little-endian (the
//   float's IEEE bits), a string with a varint length and its bytes. Varints are unsigned LEB128.
//
// A file that is not a database or is damaged is renamed to <path>.corrupt-<n> and replaced by an
// empty store. A file that exists but cannot be used right now (locked, read-only, I/O error) is
// left alone and the store runs from memory only, keeping whatever it could read. A journal batch
// that cannot be read is logged, skipped and left in the file.
class PrefStore {
  public:
    enum class Type { Int = 1, Float = 2, String = 3 };

    struct Entry {
        std::string key;
        Type type;
        std::string value;  // ints in decimal, floats in shortest round-trip form
    };

    static std::unique_ptr<PrefStore> Open(const std::string& path, Log& log);
    static std::unique_ptr<PrefStore> OpenInMemory(Log& log);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A key holding another type reads as the default.
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    bool HasKey(const std::string& key) const;

    // Each replaces whatever the key held, of any type.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Sorted by key.
    std::vector<Entry> Entries() const;

    // True when there are changes that the next Commit writes.
    bool HasPending() const { return pendingClear_ || !dirty_.empty(); }

    // Returns false when the changes could not be written (logged); they stay pending and go with
    // the next Commit. Waits at most a few milliseconds for another writer of the file.
    bool Commit();

    // Folds committed batches into the main table, oldest first, for about budgetMs, in steps of
    // one transaction: whole batches up to a size set by the budget (64 changes under 0.64 ms, 100
    // per ms above, 4096 at most). No step begins that the previous step's duration says would end
    // past the budget, but the first always runs, so repeated calls finish the work; a batch larger
    // than a step folds in parts. With a generous budget (scene loads) a large write-ahead log is
    // checkpointed too. Returns true when nothing is left to fold; false when some is, or folding
    // failed (logged once per run of failures).
    bool Maintain(double budgetMs);

    // The steady clock Maintain measures its budget on, in milliseconds; Maintain reads it when it
    // starts and after each step that leaves work to do. Tests make it step.
    void SetClock(std::function<double()> nowMs);

    // False when the store only lives in memory (OpenInMemory or a fallback).
    bool IsPersistent() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }

    static const char* TypeName(Type type);

  private:
    using Value = std::variant<int, float, std::string>;
    // A deleted key stays as a tombstone until its deletion is committed.
    struct Slot {
        Value value;
        bool present = true;
        bool dirty = false;
    };
    using Map = std::unordered_map<std::string, Slot>;
    struct ChangeSet;
    enum class Failure { None, Content, Environment };
    enum class Fold { Done, More, Failed };

    explicit PrefStore(Log& log);

    Failure Attach(const std::string& path, std::string& reason);
    Failure Load(std::string& reason);
    Failure ReplayJournal(std::string& reason);
    void Detach();
    bool Step(sqlite3_stmt* stmt);
    bool Exec(const char* sql);
    void Set(const std::string& key, Value value);
    void MarkDirty(Map::value_type& entry);
    void ClearPending();
    void EncodePending();
    bool AppendBatch(std::string& error);
    Fold FoldStep(size_t maxOps, std::string& error, int& rc);
    Fold FoldAll(std::string& error, int& rc);
    bool WriteChanges(const ChangeSet& changes);
    void Checkpoint();
    void SkipBadBatch(int64_t seq, const std::string& why);
    bool TableExists(const char* name, bool& exists, std::string& reason, Failure& failure);
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int frames);
    static int OnBusy(void* self, int attempt);

    Log& log_;
    std::string path_;
    Map values_;
    std::vector<Map::value_type*> dirty_;  // node addresses survive rehashing
    bool pendingClear_ = false;
    bool failing_ = false;      // a commit failed and has not succeeded since
    bool foldFailing_ = false;  // likewise for folding
    bool unfolded_ = false;     // this session may have left batches in the journal
    std::set<int64_t> badBatches_;
    std::string batch_;  // reused encoding buffer
    int walFrames_ = 0;  // log size after the last commit
    int pageSize_ = 4096;
    std::function<double()> clock_;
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
