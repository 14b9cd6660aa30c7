#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "platform/core/Log.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vx {

// The game's persistent key-value store: 32-bit ints, 32-bit floats and UTF-8 strings under text
// keys. Reads come from memory; Commit() writes what changed since the last one in a single
// SQLite transaction. One store is used from one thread, and the Log must outlive it.
//
// Once Commit() has returned true its changes survive the process being killed; a power cut may
// lose the last few commits but not the file (WAL with synchronous=NORMAL). Checkpoints run on a
// thread of the store's own, so a commit normally costs no disk sync.
//
// File layout (SQLite, WAL journal):
//   prefs(key TEXT PRIMARY KEY, type INTEGER, ivalue INTEGER, fvalue REAL, svalue TEXT)
//   WITHOUT ROWID, user_version 1.
//   type 1 = int (ivalue), 2 = float (ivalue holds the IEEE bits, which keep -0 and NaN exact;
//   fvalue is a readable copy), 3 = string (svalue).
//
// A file that is not a database or is damaged is renamed to <path>.corrupt-<n> and replaced by an
// empty store. A file that exists but cannot be used right now (locked, read-only, I/O error) is
// left alone and the store runs from memory only, keeping whatever it could read.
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

    // Returns false when the changes could not be written (logged); they stay pending and go with
    // the next Commit. Waits at most a few milliseconds for another writer of the file.
    bool Commit();

    // False when the store only lives in memory (OpenInMemory or a fallback).
    bool IsPersistent() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }

    static const char* TypeName(Type type);

  private:
    using Value = std::variant<int, float, std::string>;
    enum class Failure { None, Content, Environment };

    explicit PrefStore(Log& log) : log_(log) {}

    Failure Attach(const std::string& path, std::string& reason);
    Failure Load(std::string& reason);
    void Detach();
    bool WritePending(std::string& error);
    bool Step(sqlite3_stmt* stmt);
    void Set(const std::string& key, Value value);

    void StartCheckpointer();
    void StopCheckpointer();
    void CheckpointLoop();
    void ReportCheckpointErrors();
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int frames);
    static int OnBusy(void* self, int attempt);

    Log& log_;
    std::string path_;
    std::unordered_map<std::string, Value> values_;
    std::unordered_set<std::string> pending_;  // keys changed since the last commit
    bool pendingClear_ = false;
    bool failing_ = false;  // a commit failed and has not succeeded since
    int walFrames_ = 0;     // log size after the last commit
    std::chrono::steady_clock::time_point busySince_;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;

    // Checkpoints copy the log back into the database and sync twice; a second connection does
    // them on its own thread so that no frame waits for a disk flush.
    sqlite3* ckptDb_ = nullptr;
    std::thread ckptThread_;
    std::mutex ckptMutex_;
    std::condition_variable ckptWake_;
    std::atomic<bool> ckptRequested_{false};
    bool ckptStop_ = false;
    std::vector<std::string> ckptErrors_;
};

}  // namespace vx
