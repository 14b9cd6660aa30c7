#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Log.h"

namespace vx {

class PrefStoreFile;

// The game's persistent key-value store: 32-bit ints, 32-bit floats and UTF-8 strings under text
// keys. Reads come from memory. One store is used from one thread and starts none; the Log must
// outlive it.
//
// Commit() appends the frame's changes, coalesced, as one journal row: one small insert however
// many keys changed. Maintain() folds journal rows into the main table in bounded steps, on frames
// that wrote nothing (MaintainIdleFrame) and during scene loads (MaintainAfterLoad); opening
// replays and folds everything, closing folds everything and truncates the write-ahead log.
// Checkpoints never run in Commit().
//
// Once Commit() has returned true its changes survive the process being killed; a power cut may
// lose the last few commits but not the file (WAL with synchronous=NORMAL). PrefStoreFile says
// how the file is laid out and what happens to one that is damaged or cannot be used: the store
// then runs from memory only, keeping whatever it could read.
class PrefStore {
  public:
    enum class Type { Int = 1, Float = 2, String = 3 };

    struct Entry {
        std::string key;
        Type type;
        std::string value;  // ints in decimal, floats in shortest round-trip form
    };

    static std::unique_ptr<PrefStore> Open(const std::string& path, Log& log);
    // The store at `path` as it stands, read without changing, creating or moving any file; it then
    // lives in memory. Problem() says why it could not be read (a store that does not exist reads
    // as empty).
    static std::unique_ptr<PrefStore> OpenReadOnly(const std::string& path, Log& log);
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
    // The last commit, before the program ends: waits for another writer as long as opening does,
    // once; false when changes stay unwritten (the store closes without waiting again).
    bool Flush();

    // Folds committed batches into the main table, oldest first, for about budgetMs, in steps of
    // one transaction: whole batches up to a size set by the budget (64 changes under 0.64 ms, 100
    // per ms above, 4096 at most). No step begins that the previous step's duration says would end
    // past the budget, but the first always runs, so repeated calls finish the work; a batch larger
    // than a step folds in parts. With a generous budget (scene loads) a large write-ahead log is
    // checkpointed too. Returns true when nothing is left to fold; false when some is, or folding
    // failed (logged once per run of failures).
    bool Maintain(double budgetMs);
    // A sliver of a frame that wrote nothing.
    bool MaintainIdleFrame();
    // A scene load has time to spare: a longer fold, and a checkpoint of a large log.
    bool MaintainAfterLoad();

    // The steady clock Maintain measures its budget on, in milliseconds; Maintain reads it when it
    // starts and after each step that leaves work to do. Tests make it step.
    void SetClock(std::function<double()> nowMs);

    // False when the store only lives in memory (OpenInMemory or a fallback).
    bool IsPersistent() const { return file_ != nullptr; }
    const std::string& Path() const { return path_; }
    // Why changes do not reach the file: the store could not be opened or read, or the last commit
    // failed. Empty while everything is saved as it should be.
    const std::string& Problem() const { return problem_; }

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

    explicit PrefStore(Log& log);

    void Set(const std::string& key, Value value);
    void MarkDirty(Map::value_type& entry);
    void ClearPending();
    void Take(std::unordered_map<std::string, Value>& contents);
    void EncodePending();
    bool CommitWithin(std::chrono::steady_clock::duration wait);

    Log& log_;
    std::string path_;
    std::unique_ptr<PrefStoreFile> file_;  // null: memory only
    Map values_;
    std::vector<Map::value_type*> dirty_;  // node addresses survive rehashing
    bool pendingClear_ = false;
    bool failing_ = false;      // a commit failed and has not succeeded since
    bool foldFailing_ = false;  // likewise for folding
    bool unfolded_ = false;     // this session may have left batches in the journal
    bool flushed_ = false;      // Flush has waited its once
    std::string problem_;
    std::string batch_;  // reused encoding buffer
    std::function<double()> clock_;
};

}  // namespace vx
