#include "platform/store/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

namespace vx {

namespace {

static_assert(sizeof(int) == 4 && sizeof(float) == 4, "stored values are 32-bit");

constexpr int kSchemaVersion = 1;
// About 16 MiB of log with 4 KiB pages before a background checkpoint is asked for.
constexpr int kCheckpointFrames = 4096;
// A log that still grows past this (commits with no pause long enough for a background checkpoint
// to catch up) is checkpointed by the committing thread: a few disk syncs, once per 128 MiB.
constexpr int kForceCheckpointFrames = 8 * kCheckpointFrames;
// Open and close may wait for another process.
constexpr int kOpenBusyMs = 2000;
// A commit waits this long at most for the writer lock: enough for the checkpoint thread's one
// disk sync, after which the changes are kept for the next commit instead.
constexpr auto kCommitBusyWait = std::chrono::milliseconds(20);
constexpr int kMaxSkipLines = 20;

const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "ivalue INTEGER, fvalue REAL, svalue TEXT) WITHOUT ROWID";
// OR REPLACE rather than ON CONFLICT DO UPDATE: cheaper per row, and no trigger or foreign key
// hangs off a row.
const char* const kUpsert =
    "INSERT OR REPLACE INTO prefs(key, type, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5)";

// A reason goes into one log line.
std::string OneLine(const std::string& text) {
    constexpr size_t kMax = 200;
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            if (!out.empty() && out.back() != ' ') out += "; ";
        } else {
            out += c;
        }
        if (out.size() >= kMax) return out + "...";
    }
    return out;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (text.empty()) text = sqlite3_errstr(rc);
    return OneLine(text);
}

// Only damage to the file itself justifies moving it aside; anything else may pass.
bool IsContentError(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

std::string FloatText(float value) {
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

std::string ColumnString(sqlite3_stmt* stmt, int column) {
    const void* bytes = sqlite3_column_blob(stmt, column);
    int size = sqlite3_column_bytes(stmt, column);
    if (!bytes || size <= 0) return {};
    return std::string(static_cast<const char*>(bytes), static_cast<size_t>(size));
}

bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    if (auto fa = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// Keeps the log, so that the set-aside file still opens with its last commits.
bool SetAside(const std::string& path, std::string& aside, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        std::string candidate = path + ".corrupt-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(candidate, ec)) ||
            fs::exists(fs::symlink_status(candidate + "-wal", ec)))
            continue;
        fs::rename(path, candidate, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            std::string from = path + suffix;
            if (!fs::exists(fs::symlink_status(from, ec))) continue;
            fs::rename(from, candidate + suffix, ec);
            // A log left behind would be replayed into the new store.
            if (ec) {
                error = "moved to " + candidate + " but " + from + " stays: " + ec.message();
                return false;
            }
        }
        aside = candidate;
        return true;
    }
    error = "no free name for it";
    return false;
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path, Log& log) {
    std::unique_ptr<PrefStore> store(new PrefStore(log));
    std::string reason;
    Failure failure = store->Attach(path, reason);
    if (failure == Failure::None) return store;
    store->Detach();
    if (failure == Failure::Environment) {
        log.Write("prefs: cannot use " + path + " (" + reason +
                  "); the file is left as it is and changes stay in memory");
        return store;
    }

    store->values_.clear();
    store->pending_.clear();
    std::string aside, moveError;
    if (!SetAside(path, aside, moveError)) {
        log.Write("prefs: " + path + " is unusable (" + reason + ") and cannot be set aside (" +
                  moveError + "); changes stay in memory");
        return store;
    }
    std::string again;
    if (store->Attach(path, again) != Failure::None) {
        store->Detach();
        store->values_.clear();
        log.Write("prefs: " + path + " is unusable (" + reason + "); set aside as " + aside +
                  " but no new store can be made (" + again + "); changes stay in memory");
        return store;
    }
    log.Write("prefs: " + path + " is unusable (" + reason + "); set aside as " + aside +
              ", starting with an empty store");
    return store;
}

std::unique_ptr<PrefStore> PrefStore::OpenInMemory(Log& log) {
    return std::unique_ptr<PrefStore>(new PrefStore(log));
}

PrefStore::~PrefStore() {
    if (!db_) return;
    sqlite3_busy_timeout(db_, kOpenBusyMs);
    Commit();
    StopCheckpointer();
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    Detach();
}

PrefStore::Failure PrefStore::Attach(const std::string& path, std::string& reason) {
    namespace fs = std::filesystem;
    path_ = path;
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);  // a failure shows in the open

    int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db_, rc);
        return Failure::Environment;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kOpenBusyMs);

    auto fail = [&](int code) {
        reason = ErrorText(db_, code);
        return IsContentError(code) ? Failure::Content : Failure::Environment;
    };
    auto exec = [&](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); };

    // Checked before anything is written, so a damaged file is set aside byte for byte.
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(stmt);
    std::string verdict = rc == SQLITE_ROW ? ColumnString(stmt, 0) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail(rc);
    if (verdict != "ok") {
        const std::string banner = "*** in database main ***\n";
        if (verdict.rfind(banner, 0) == 0) verdict.erase(0, banner.size());
        reason = "integrity check: " + OneLine(verdict);
        return Failure::Content;
    }

    Failure loaded = Load(reason);
    if (loaded != Failure::None) return loaded;

    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(stmt);
    std::string mode = rc == SQLITE_ROW ? ColumnString(stmt, 0) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail(rc);
    bool wal = mode == "wal";
    if (!wal)
        log_.Write("prefs: " + path + " cannot use a write-ahead log (journal mode " + mode +
                   "); every commit will wait for the disk");
    // In WAL mode NORMAL skips the sync per commit; what was written survives a killed process.
    rc = exec(wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_wal_autocheckpoint(db_, 0);

    rc = exec(kCreateTable);
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) == SQLITE_ERROR) {
            reason = "not a preference store: " + ErrorText(db_, rc);
            return Failure::Content;
        }
        return fail(rc);
    }

    struct Statement {
        sqlite3_stmt** slot;
        const char* sql;
    };
    for (Statement s : {Statement{&begin_, "BEGIN IMMEDIATE"}, Statement{&commit_, "COMMIT"},
                        Statement{&rollback_, "ROLLBACK"}, Statement{&upsert_, kUpsert},
                        Statement{&delete_, "DELETE FROM prefs WHERE key = ?1"},
                        Statement{&clear_, "DELETE FROM prefs"}}) {
        rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }

    // Folds in what a previous session left in the log; the write after it restarts the log
    // here, so the first frame's commit does not pay for that restart's sync.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    rc = exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
    if (rc != SQLITE_OK) return fail(rc);

    sqlite3_busy_handler(db_, &PrefStore::OnBusy, this);
    if (wal) {
        sqlite3_wal_hook(db_, &PrefStore::OnWalCommit, this);
        StartCheckpointer();
    }
    return Failure::None;
}

PrefStore::Failure PrefStore::Load(std::string& reason) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(
        db_, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", -1,
        &stmt, nullptr);
    bool exists = false;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        exists = rc == SQLITE_ROW && sqlite3_column_int(stmt, 0) > 0;
        if (rc == SQLITE_ROW) rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) {
        reason = ErrorText(db_, rc);
        return IsContentError(rc) ? Failure::Content : Failure::Environment;
    }
    if (!exists) return Failure::None;

    rc = sqlite3_prepare_v2(db_, "SELECT key, type, ivalue, fvalue, svalue FROM prefs", -1, &stmt,
                            nullptr);
    if (rc != SQLITE_OK) {
        reason =
            ((rc & 0xff) == SQLITE_ERROR ? "not a preference store: " : "") + ErrorText(db_, rc);
        return (rc & 0xff) == SQLITE_ERROR || IsContentError(rc) ? Failure::Content
                                                                 : Failure::Environment;
    }

    int skipped = 0;
    auto skip = [&](const std::string& key, const std::string& why) {
        if (++skipped <= kMaxSkipLines)
            log_.Write("prefs: " + path_ + ": skipped key '" + key + "': " + why);
    };
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key = ColumnString(stmt, 0);
        if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) {
            skip(key, "type is not a number");
            continue;
        }
        int64_t type = sqlite3_column_int64(stmt, 1);
        bool hasInt = sqlite3_column_type(stmt, 2) == SQLITE_INTEGER;
        int64_t i = sqlite3_column_int64(stmt, 2);
        bool inRange =
            i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max();
        if (type == static_cast<int>(Type::Int)) {
            if (!hasInt)
                skip(key, "int without a value");
            else if (!inRange)
                skip(key, "int " + std::to_string(i) + " out of range");
            else
                values_[key] = static_cast<int>(i);
        } else if (type == static_cast<int>(Type::Float)) {
            int realType = sqlite3_column_type(stmt, 3);
            if (hasInt && inRange) {
                values_[key] = std::bit_cast<float>(static_cast<int32_t>(i));
            } else if (realType == SQLITE_FLOAT || realType == SQLITE_INTEGER) {
                double d = sqlite3_column_double(stmt, 3);
                if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
                    skip(key, "float " + std::to_string(d) + " out of range");
                else
                    values_[key] = static_cast<float>(d);
            } else {
                skip(key, "float without a value");
            }
        } else if (type == static_cast<int>(Type::String)) {
            int t = sqlite3_column_type(stmt, 4);
            if (t == SQLITE_TEXT || t == SQLITE_BLOB)
                values_[key] = ColumnString(stmt, 4);
            else
                skip(key, "string without a value");
        } else {
            skip(key, "unknown type " + std::to_string(type));
        }
    }
    sqlite3_finalize(stmt);
    if (skipped > kMaxSkipLines)
        log_.Write("prefs: " + path_ + ": skipped " + std::to_string(skipped - kMaxSkipLines) +
                   " more keys");
    if (rc != SQLITE_DONE) {
        values_.clear();
        reason = ErrorText(db_, rc);
        return IsContentError(rc) ? Failure::Content : Failure::Environment;
    }
    return Failure::None;
}

void PrefStore::Detach() {
    StopCheckpointer();
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &upsert_, &delete_, &clear_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int PrefStore::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float PrefStore::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string PrefStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

bool PrefStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void PrefStore::Set(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Games often store the same value every frame; that needs no write.
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        values_.emplace(key, std::move(value));
    }
    pending_.insert(key);
}

void PrefStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void PrefStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void PrefStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void PrefStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    // Also reaches a row that was skipped at load.
    pending_.insert(key);
}

void PrefStore::DeleteAll() {
    values_.clear();
    pending_.clear();
    pendingClear_ = true;
}

std::vector<PrefStore::Entry> PrefStore::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        if (auto i = std::get_if<int>(&value))
            entries.push_back({key, Type::Int, std::to_string(*i)});
        else if (auto f = std::get_if<float>(&value))
            entries.push_back({key, Type::Float, FloatText(*f)});
        else
            entries.push_back({key, Type::String, std::get<std::string>(value)});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

const char* PrefStore::TypeName(Type type) {
    switch (type) {
        case Type::Int:
            return "int";
        case Type::Float:
            return "float";
        case Type::String:
            return "string";
    }
    return "?";
}

bool PrefStore::Commit() {
    ReportCheckpointErrors();
    if (!pendingClear_ && pending_.empty()) return true;
    if (!db_) {
        pending_.clear();
        pendingClear_ = false;
        return true;
    }
    std::string error;
    if (!WritePending(error)) {
        if (!failing_)
            log_.Write("prefs: cannot save to " + path_ + " (" + error +
                       "); changes are kept and retried at the next commit");
        failing_ = true;
        return false;
    }
    if (failing_) log_.Write("prefs: saving to " + path_ + " works again");
    failing_ = false;
    pending_.clear();
    pendingClear_ = false;
    if (walFrames_ >= kForceCheckpointFrames && !ckptRequested_) {
        int rc =
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
            log_.Write("prefs: checkpoint of " + path_ + " failed: " + ErrorText(db_, rc));
        walFrames_ = 0;
    }
    return true;
}

bool PrefStore::Step(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool PrefStore::WritePending(std::string& error) {
    auto fail = [&]() {
        error = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) Step(rollback_);
        return false;
    };
    if (!Step(begin_)) return fail();
    if (pendingClear_ && !Step(clear_)) return fail();
    for (const std::string& key : pending_) {
        auto it = values_.find(key);
        if (it == values_.end()) {
            sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (!Step(delete_)) return fail();
            continue;
        }
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_null(upsert_, 3);
        sqlite3_bind_null(upsert_, 4);
        sqlite3_bind_null(upsert_, 5);
        if (auto i = std::get_if<int>(&it->second)) {
            sqlite3_bind_int(upsert_, 2, static_cast<int>(Type::Int));
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (auto f = std::get_if<float>(&it->second)) {
            sqlite3_bind_int(upsert_, 2, static_cast<int>(Type::Float));
            sqlite3_bind_int(upsert_, 3, std::bit_cast<int32_t>(*f));
            // SQLite would store NaN as NULL; the bits carry it.
            if (!std::isnan(*f)) sqlite3_bind_double(upsert_, 4, *f);
        } else {
            const std::string& s = std::get<std::string>(it->second);
            sqlite3_bind_int(upsert_, 2, static_cast<int>(Type::String));
            sqlite3_bind_text(upsert_, 5, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        if (!Step(upsert_)) return fail();
    }
    if (!Step(commit_)) return fail();
    return true;
}

void PrefStore::StartCheckpointer() {
    int rc = sqlite3_open_v2(path_.c_str(), &ckptDb_, SQLITE_OPEN_READWRITE, nullptr);
    // A connection only finds the log once it has read something; until then it would
    // "checkpoint" nothing.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(ckptDb_, "PRAGMA synchronous=NORMAL; SELECT count(*) FROM sqlite_schema",
                          nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        try {
            ckptStop_ = false;
            ckptRequested_ = false;
            ckptThread_ = std::thread(&PrefStore::CheckpointLoop, this);
            return;
        } catch (const std::system_error& e) {
            log_.Write(std::string("prefs: no background checkpoints (") + e.what() +
                       "); commits to " + path_ + " will checkpoint now and then");
        }
    } else {
        log_.Write("prefs: no background checkpoints (" + ErrorText(ckptDb_, rc) +
                   "); commits to " + path_ + " will checkpoint now and then");
    }
    sqlite3_close_v2(ckptDb_);
    ckptDb_ = nullptr;
}

void PrefStore::StopCheckpointer() {
    if (ckptThread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(ckptMutex_);
            ckptStop_ = true;
        }
        ckptWake_.notify_one();
        ckptThread_.join();
    }
    ReportCheckpointErrors();
    if (ckptDb_) sqlite3_close_v2(ckptDb_);
    ckptDb_ = nullptr;
}

void PrefStore::CheckpointLoop() {
    std::unique_lock<std::mutex> lock(ckptMutex_);
    for (;;) {
        ckptWake_.wait(lock, [this] { return ckptStop_ || ckptRequested_.load(); });
        if (ckptStop_) return;
        lock.unlock();
        // PASSIVE never holds the writer lock, so commits carry on meanwhile.
        int logged = 0, copied = 0;
        int rc = sqlite3_wal_checkpoint_v2(ckptDb_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged,
                                           &copied);
        // The first write after a complete checkpoint rewinds the log and syncs its header. If no
        // commit came in meanwhile, that write happens here rather than in some frame's commit.
        if (rc == SQLITE_OK && logged > 0 && logged == copied &&
            sqlite3_exec(ckptDb_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
            rc = sqlite3_exec(ckptDb_,
                              ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str(),
                              nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_exec(ckptDb_, "COMMIT", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) sqlite3_exec(ckptDb_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        std::string error =
            rc == SQLITE_OK || (rc & 0xff) == SQLITE_BUSY ? std::string() : ErrorText(ckptDb_, rc);
        lock.lock();
        // The log is not thread-safe; the owner's thread writes these.
        if (!error.empty() && ckptErrors_.size() < 8) ckptErrors_.push_back(error);
        ckptRequested_ = false;
    }
}

void PrefStore::ReportCheckpointErrors() {
    if (!ckptDb_) return;
    std::vector<std::string> errors;
    {
        std::lock_guard<std::mutex> lock(ckptMutex_);
        errors.swap(ckptErrors_);
    }
    for (const std::string& e : errors)
        log_.Write("prefs: background checkpoint of " + path_ + " failed: " + e);
}

int PrefStore::OnBusy(void* self, int attempt) {
    auto* store = static_cast<PrefStore*>(self);
    auto now = std::chrono::steady_clock::now();
    if (attempt == 0) store->busySince_ = now;
    // While commits are failing anyway (another program holds the file), frames do not wait.
    if (store->failing_ || now - store->busySince_ >= kCommitBusyWait) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    return 1;
}

int PrefStore::OnWalCommit(void* self, sqlite3*, const char*, int frames) {
    auto* store = static_cast<PrefStore*>(self);
    store->walFrames_ = frames;
    if (frames >= kCheckpointFrames && frames < kForceCheckpointFrames &&
        store->ckptThread_.joinable() && !store->ckptRequested_.exchange(true)) {
        // Taking the mutex once keeps the wake-up from slipping between the waiter's check and
        // its wait.
        { std::lock_guard<std::mutex> lock(store->ckptMutex_); }
        store->ckptWake_.notify_one();
    }
    return SQLITE_OK;
}

}  // namespace vx
