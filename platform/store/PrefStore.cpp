#include "platform/store/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>
#include <thread>

namespace vx {

namespace {

static_assert(sizeof(int) == 4 && sizeof(float) == 4, "stored values are 32-bit");

constexpr int kSchemaVersion = 2;
constexpr unsigned char kBatchFormat = 1;
enum Tag : unsigned char {
    kTagClear = 0,
    kTagInt = 1,
    kTagFloat = 2,
    kTagString = 3,
    kTagDelete = 4
};
static_assert(kTagInt == static_cast<int>(PrefStore::Type::Int) &&
                  kTagFloat == static_cast<int>(PrefStore::Type::Float) &&
                  kTagString == static_cast<int>(PrefStore::Type::String),
              "value tags are the stored types");

// A fold step's size. The smallest, 64 changes, takes about 0.1 ms on a desktop, so an idle
// frame's fraction of a millisecond holds a few; larger budgets take fewer, larger transactions.
constexpr double kStepOpsPerMs = 100;
constexpr size_t kMinStepOps = 64;
constexpr size_t kMaxStepOps = 4096;
// Checkpoints copy the log into the database and sync twice: tens of milliseconds for a large log,
// so only a caller with time to spare (a scene load) gets one, and only once the log is worth it.
constexpr double kCheckpointBudgetMs = 20;
constexpr int64_t kCheckpointLogBytes = int64_t{32} << 20;
// Open and close may wait for another process.
constexpr int kOpenBusyMs = 2000;
// A commit waits this long at most for another writer, after which its changes are kept for the
// next commit instead.
constexpr auto kCommitBusyWait = std::chrono::milliseconds(20);
constexpr int kMaxSkipLines = 20;

const char* const kCreatePrefs =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "ivalue INTEGER, fvalue REAL, svalue TEXT) WITHOUT ROWID";
const char* const kCreateJournal =
    "CREATE TABLE IF NOT EXISTS journal(seq INTEGER PRIMARY KEY, batch BLOB NOT NULL)";
// OR REPLACE rather than ON CONFLICT DO UPDATE: cheaper per row, and no trigger or foreign key
// hangs off a row.
const char* const kUpsert =
    "INSERT OR REPLACE INTO prefs(key, type, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5)";
const char* const kReadJournal = "SELECT seq, batch FROM journal ORDER BY seq";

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

std::string_view ColumnBytes(sqlite3_stmt* stmt, int column) {
    const void* bytes = sqlite3_column_blob(stmt, column);
    int size = sqlite3_column_bytes(stmt, column);
    if (!bytes || size <= 0) return {};
    return std::string_view(static_cast<const char*>(bytes), static_cast<size_t>(size));
}

std::string ColumnString(sqlite3_stmt* stmt, int column) {
    return std::string(ColumnBytes(stmt, column));
}

bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    if (auto fa = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

constexpr size_t kMaxVarint = 10;

char* WriteVarint(char* out, uint64_t v) {
    while (v >= 0x80) {
        *out++ = static_cast<char>((v & 0x7f) | 0x80);
        v >>= 7;
    }
    *out++ = static_cast<char>(v);
    return out;
}

void PutVarint(std::string& out, uint64_t v) {
    char buf[kMaxVarint];
    out.append(buf, WriteVarint(buf, v));
}

void PutBits(std::string& out, uint32_t bits) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xff);
}

void PutBytes(std::string& out, std::string_view bytes) {
    PutVarint(out, bytes.size());
    out += bytes;
}

bool GetVarint(std::string_view in, size_t& pos, uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64 && pos < in.size(); shift += 7) {
        auto b = static_cast<unsigned char>(in[pos++]);
        v |= static_cast<uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return true;
    }
    return false;
}

bool GetBytes(std::string_view in, size_t& pos, std::string_view& out) {
    uint64_t size = 0;
    if (!GetVarint(in, pos, size) || size > in.size() - pos) return false;
    out = in.substr(pos, static_cast<size_t>(size));
    pos += static_cast<size_t>(size);
    return true;
}

// One record of a journal batch; the text points into the batch.
struct Op {
    unsigned char tag = kTagClear;
    std::string key;
    uint32_t bits = 0;
    std::string_view text;
};

size_t SharedPrefix(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

// Game keys come in families ("level3.stars", "level4.stars"): each key is stored as the length
// it shares with the key before and the rest, which cuts a large frame's batch to a third or so.
void PutRecord(std::string& out, unsigned char tag, std::string_view key, uint32_t bits,
               std::string_view text, std::string_view previous) {
    out += static_cast<char>(tag);
    if (tag == kTagClear) return;
    const size_t shared = SharedPrefix(key, previous);
    PutVarint(out, shared);
    PutBytes(out, key.substr(shared));
    if (tag == kTagInt || tag == kTagFloat)
        PutBits(out, bits);
    else if (tag == kTagString)
        PutBytes(out, text);
}

// The whole batch is checked before any of it is used: a damaged one is skipped, never half
// applied.
bool ParseBatch(std::string_view blob, std::vector<Op>& ops, std::string& error) {
    ops.clear();
    if (blob.empty()) {
        error = "empty";
        return false;
    }
    if (static_cast<unsigned char>(blob[0]) != kBatchFormat) {
        error = "unknown format " + std::to_string(static_cast<unsigned char>(blob[0]));
        return false;
    }
    size_t pos = 1;
    std::string previous;
    while (pos < blob.size()) {
        const size_t at = pos;
        Op op;
        op.tag = static_cast<unsigned char>(blob[pos++]);
        if (op.tag > kTagDelete) {
            error = "unknown record " + std::to_string(op.tag) + " at byte " + std::to_string(at);
            return false;
        }
        if (op.tag != kTagClear) {
            uint64_t shared = 0;
            std::string_view rest;
            if (!GetVarint(blob, pos, shared) || !GetBytes(blob, pos, rest)) {
                error = "key cut short at byte " + std::to_string(at);
                return false;
            }
            if (shared > previous.size()) {
                error = "key shares more than the key before at byte " + std::to_string(at);
                return false;
            }
            op.key.reserve(static_cast<size_t>(shared) + rest.size());
            op.key.assign(previous, 0, static_cast<size_t>(shared));
            op.key.append(rest);
        }
        if (op.tag == kTagInt || op.tag == kTagFloat) {
            if (blob.size() - pos < 4) {
                error = "value cut short at byte " + std::to_string(at);
                return false;
            }
            for (int i = 0; i < 4; ++i)
                op.bits |= static_cast<uint32_t>(static_cast<unsigned char>(blob[pos + i]))
                           << (8 * i);
            pos += 4;
        } else if (op.tag == kTagString && !GetBytes(blob, pos, op.text)) {
            error = "value cut short at byte " + std::to_string(at);
            return false;
        }
        ops.push_back(std::move(op));
        if (ops.back().tag != kTagClear) previous = ops.back().key;
    }
    return true;
}

double SteadyMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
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

// The net effect of consecutive records: a delete-all wipes what came before it.
struct PrefStore::ChangeSet {
    struct Change {
        unsigned char tag;
        uint32_t bits;
        std::string text;
    };
    bool clear = false;
    std::unordered_map<std::string, Change> changes;

    void Add(const Op& op) {
        if (op.tag == kTagClear) {
            clear = true;
            changes.clear();
            return;
        }
        Change& change = changes[op.key];
        change.tag = op.tag;
        change.bits = op.bits;
        change.text.assign(op.text);
    }
};

PrefStore::PrefStore(Log& log) : log_(log), clock_(&SteadyMs) {}

void PrefStore::SetClock(std::function<double()> nowMs) {
    clock_ = nowMs ? std::move(nowMs) : std::function<double()>(&SteadyMs);
}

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
    store->badBatches_.clear();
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
    std::string error;
    int rc = SQLITE_OK;
    if (FoldAll(error, rc) == Fold::Failed)
        log_.Write("prefs: cannot fold the journal of " + path_ + " (" + error +
                   "); it is replayed at the next open");
    // Leaves a file that needs no log, so that a copy of the file alone is the whole store.
    rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
        log_.Write("prefs: checkpoint of " + path_ + " failed: " + ErrorText(db_, rc));
    Detach();
}

bool PrefStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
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

    for (const char* create : {kCreatePrefs, kCreateJournal}) {
        rc = exec(create);
        if (rc == SQLITE_OK) continue;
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
    for (Statement s :
         {Statement{&begin_, "BEGIN IMMEDIATE"}, Statement{&commit_, "COMMIT"},
          Statement{&rollback_, "ROLLBACK"},
          Statement{&append_, "INSERT INTO journal(batch) VALUES(?1)"},
          Statement{&readJournal_, kReadJournal},
          Statement{&dropBatch_, "DELETE FROM journal WHERE seq = ?1"},
          Statement{&rewriteBatch_, "UPDATE journal SET batch = ?1 WHERE seq = ?2"},
          Statement{&upsert_, kUpsert}, Statement{&delete_, "DELETE FROM prefs WHERE key = ?1"},
          Statement{&clear_, "DELETE FROM prefs"}}) {
        rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }

    // What a killed session left in the journal is in memory already; folding it now keeps the
    // journal short for this session's idle frames.
    std::string error;
    if (FoldAll(error, rc) == Fold::Failed) {
        reason = "folding the journal: " + error;
        return IsContentError(rc) ? Failure::Content : Failure::Environment;
    }
    // Folds in what a previous session left in the log; the write after it restarts the log
    // here, so the first frame's commit does not pay for that restart's sync.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    rc = exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
    if (rc != SQLITE_OK) return fail(rc);

    rc = sqlite3_prepare_v2(db_, "PRAGMA page_size", -1, &stmt, nullptr);
    if (rc == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        pageSize_ = std::max(512, sqlite3_column_int(stmt, 0));
    sqlite3_finalize(stmt);

    sqlite3_busy_handler(db_, &PrefStore::OnBusy, this);
    if (wal) sqlite3_wal_hook(db_, &PrefStore::OnWalCommit, this);
    unfolded_ = false;
    return Failure::None;
}

bool PrefStore::TableExists(const char* name, bool& exists, std::string& reason, Failure& failure) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(
        db_, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?1", -1, &stmt,
        nullptr);
    exists = false;
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, name, -1, SQLITE_STATIC);
        rc = sqlite3_step(stmt);
        exists = rc == SQLITE_ROW && sqlite3_column_int(stmt, 0) > 0;
        if (rc == SQLITE_ROW) rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_OK) return true;
    reason = ErrorText(db_, rc);
    failure = IsContentError(rc) ? Failure::Content : Failure::Environment;
    return false;
}

PrefStore::Failure PrefStore::Load(std::string& reason) {
    bool exists = false;
    Failure failure = Failure::None;
    if (!TableExists("prefs", exists, reason, failure)) return failure;
    if (!exists) return ReplayJournal(reason);

    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, ivalue, fvalue, svalue FROM prefs", -1,
                                &stmt, nullptr);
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
                values_[key] = Slot{static_cast<int>(i)};
        } else if (type == static_cast<int>(Type::Float)) {
            int realType = sqlite3_column_type(stmt, 3);
            if (hasInt && inRange) {
                values_[key] = Slot{std::bit_cast<float>(static_cast<int32_t>(i))};
            } else if (realType == SQLITE_FLOAT || realType == SQLITE_INTEGER) {
                double d = sqlite3_column_double(stmt, 3);
                if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
                    skip(key, "float " + std::to_string(d) + " out of range");
                else
                    values_[key] = Slot{static_cast<float>(d)};
            } else {
                skip(key, "float without a value");
            }
        } else if (type == static_cast<int>(Type::String)) {
            int t = sqlite3_column_type(stmt, 4);
            if (t == SQLITE_TEXT || t == SQLITE_BLOB)
                values_[key] = Slot{ColumnString(stmt, 4)};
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
    return ReplayJournal(reason);
}

PrefStore::Failure PrefStore::ReplayJournal(std::string& reason) {
    bool exists = false;
    Failure failure = Failure::None;
    if (!TableExists("journal", exists, reason, failure)) return failure;
    if (!exists) return Failure::None;  // a file from before the journal

    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, kReadJournal, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        reason =
            ((rc & 0xff) == SQLITE_ERROR ? "not a preference store: " : "") + ErrorText(db_, rc);
        return (rc & 0xff) == SQLITE_ERROR || IsContentError(rc) ? Failure::Content
                                                                 : Failure::Environment;
    }
    std::vector<Op> ops;
    std::string why;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        int64_t seq = sqlite3_column_int64(stmt, 0);
        if (sqlite3_column_type(stmt, 1) != SQLITE_BLOB) {
            SkipBadBatch(seq, "not a blob");
            continue;
        }
        if (!ParseBatch(ColumnBytes(stmt, 1), ops, why)) {
            SkipBadBatch(seq, why);
            continue;
        }
        for (Op& op : ops) {
            std::string key = std::move(op.key);
            switch (op.tag) {
                case kTagClear:
                    values_.clear();
                    break;
                case kTagInt:
                    values_[key] = Slot{std::bit_cast<int32_t>(op.bits)};
                    break;
                case kTagFloat:
                    values_[key] = Slot{std::bit_cast<float>(op.bits)};
                    break;
                case kTagString:
                    values_[key] = Slot{std::string(op.text)};
                    break;
                default:
                    values_.erase(key);
                    break;
            }
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        values_.clear();
        reason = ErrorText(db_, rc);
        return IsContentError(rc) ? Failure::Content : Failure::Environment;
    }
    return Failure::None;
}

void PrefStore::SkipBadBatch(int64_t seq, const std::string& why) {
    if (!badBatches_.insert(seq).second) return;
    if (badBatches_.size() <= static_cast<size_t>(kMaxSkipLines))
        log_.Write("prefs: " + path_ + ": skipped journal batch " + std::to_string(seq) + " (" +
                   why + "); it stays in the file");
}

void PrefStore::Detach() {
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &append_, &readJournal_, &dropBatch_,
                             &rewriteBatch_, &upsert_, &delete_, &clear_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int PrefStore::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->second.present) return def;
    const int* v = std::get_if<int>(&it->second.value);
    return v ? *v : def;
}

float PrefStore::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->second.present) return def;
    const float* v = std::get_if<float>(&it->second.value);
    return v ? *v : def;
}

std::string PrefStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->second.present) return def;
    const std::string* v = std::get_if<std::string>(&it->second.value);
    return v ? *v : def;
}

bool PrefStore::HasKey(const std::string& key) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.present;
}

void PrefStore::MarkDirty(Map::value_type& entry) {
    if (entry.second.dirty) return;
    entry.second.dirty = true;
    dirty_.push_back(&entry);
}

void PrefStore::Set(const std::string& key, Value value) {
    auto [it, inserted] = values_.try_emplace(key);
    Slot& slot = it->second;
    // Games often store the same value every frame; that needs no write.
    if (!inserted && slot.present && SameValue(slot.value, value)) return;
    slot.value = std::move(value);
    slot.present = true;
    MarkDirty(*it);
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
    // Written even for a key not in memory: it may be a row that was skipped at load.
    auto it = values_.try_emplace(key).first;
    it->second.present = false;
    it->second.value = 0;
    MarkDirty(*it);
}

void PrefStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    pendingClear_ = true;
}

void PrefStore::ClearPending() {
    for (Map::value_type* entry : dirty_) {
        if (entry->second.present)
            entry->second.dirty = false;
        else
            values_.erase(values_.find(entry->first));
    }
    dirty_.clear();
    pendingClear_ = false;
}

std::vector<PrefStore::Entry> PrefStore::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, slot] : values_) {
        if (!slot.present) continue;
        if (auto i = std::get_if<int>(&slot.value))
            entries.push_back({key, Type::Int, std::to_string(*i)});
        else if (auto f = std::get_if<float>(&slot.value))
            entries.push_back({key, Type::Float, FloatText(*f)});
        else
            entries.push_back({key, Type::String, std::get<std::string>(slot.value)});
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
    if (!HasPending()) return true;
    if (!db_) {
        ClearPending();
        return true;
    }
    EncodePending();
    std::string error;
    if (!AppendBatch(error)) {
        if (!failing_)
            log_.Write("prefs: cannot save to " + path_ + " (" + error +
                       "); changes are kept and retried at the next commit");
        failing_ = true;
        return false;
    }
    if (failing_) log_.Write("prefs: saving to " + path_ + " works again");
    failing_ = false;
    ClearPending();
    unfolded_ = true;
    return true;
}

void PrefStore::EncodePending() {
    // Written through a pointer into room for the worst case: appending byte by byte costs more
    // than the insert of a thousand-key batch.
    size_t room = 2;
    for (const Map::value_type* entry : dirty_) {
        room += 1 + 2 * kMaxVarint + entry->first.size() + kMaxVarint + 4;
        if (auto text = std::get_if<std::string>(&entry->second.value)) room += text->size();
    }
    batch_.resize(room);
    char* out = batch_.data();
    *out++ = static_cast<char>(kBatchFormat);
    if (pendingClear_) *out++ = static_cast<char>(kTagClear);
    std::string_view previous;
    for (const Map::value_type* entry : dirty_) {
        const Slot& slot = entry->second;
        const std::string_view key = entry->first;
        const int* i = std::get_if<int>(&slot.value);
        const float* f = std::get_if<float>(&slot.value);
        const unsigned char tag = !slot.present ? kTagDelete
                                  : i           ? kTagInt
                                  : f           ? kTagFloat
                                                : kTagString;
        *out++ = static_cast<char>(tag);
        const size_t shared = SharedPrefix(key, previous);
        out = WriteVarint(out, shared);
        out = WriteVarint(out, key.size() - shared);
        out = std::copy(key.begin() + static_cast<ptrdiff_t>(shared), key.end(), out);
        if (tag == kTagInt || tag == kTagFloat) {
            const uint32_t bits = i ? std::bit_cast<uint32_t>(*i) : std::bit_cast<uint32_t>(*f);
            for (int b = 0; b < 4; ++b) *out++ = static_cast<char>((bits >> (8 * b)) & 0xff);
        } else if (tag == kTagString) {
            const std::string& text = std::get<std::string>(slot.value);
            out = WriteVarint(out, text.size());
            out = std::copy(text.begin(), text.end(), out);
        }
        previous = key;
    }
    batch_.resize(static_cast<size_t>(out - batch_.data()));
}

bool PrefStore::Step(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool PrefStore::AppendBatch(std::string& error) {
    // While commits are failing anyway (another program holds the file), frames do not wait.
    busyWait_ = failing_ ? std::chrono::steady_clock::duration{} : kCommitBusyWait;
    auto fail = [&]() {
        error = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) Step(rollback_);
        return false;
    };
    if (!Step(begin_)) return fail();
    sqlite3_bind_blob(append_, 1, batch_.data(), static_cast<int>(batch_.size()), SQLITE_STATIC);
    if (!Step(append_)) return fail();
    if (!Step(commit_)) return fail();
    return true;
}

bool PrefStore::Maintain(double budgetMs) {
    if (!db_) return true;
    if (std::isnan(budgetMs) || budgetMs < 0) budgetMs = 0;
    bool done = !unfolded_;
    if (!done) {
        const size_t stepOps = static_cast<size_t>(std::clamp(budgetMs * kStepOpsPerMs,
                                                              static_cast<double>(kMinStepOps),
                                                              static_cast<double>(kMaxStepOps)));
        using Ms = std::chrono::duration<double, std::milli>;
        const double waitMs = foldFailing_ ? 0.0 : std::min(budgetMs, Ms(kCommitBusyWait).count());
        busyWait_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(Ms(waitMs));
        const double start = clock_();
        const double deadline = start + budgetMs;
        double stepStart = start;
        for (;;) {
            std::string error;
            int rc = SQLITE_OK;
            Fold fold = FoldStep(stepOps, error, rc);
            if (fold == Fold::Failed) {
                if (!foldFailing_)
                    log_.Write("prefs: cannot fold the journal of " + path_ + " (" + error +
                               "); committed frames stay in it and are folded later");
                foldFailing_ = true;
                return false;
            }
            if (foldFailing_) log_.Write("prefs: folding the journal of " + path_ + " works again");
            foldFailing_ = false;
            if (fold == Fold::Done) {
                unfolded_ = false;
                done = true;
                break;
            }
            const double now = clock_();
            if (now + (now - stepStart) > deadline) break;
            stepStart = now;
        }
    }
    if (budgetMs >= kCheckpointBudgetMs &&
        static_cast<int64_t>(walFrames_) * (pageSize_ + 24) >= kCheckpointLogBytes)
        Checkpoint();
    return done;
}

PrefStore::Fold PrefStore::FoldAll(std::string& error, int& rc) {
    for (;;) {
        Fold fold = FoldStep(std::numeric_limits<size_t>::max(), error, rc);
        if (fold != Fold::More) return fold;
    }
}

PrefStore::Fold PrefStore::FoldStep(size_t maxOps, std::string& error, int& rc) {
    auto fail = [&](int code) {
        rc = code;
        error = ErrorText(db_, code);
        if (!sqlite3_get_autocommit(db_)) Step(rollback_);
        return Fold::Failed;
    };
    rc = sqlite3_step(begin_);
    sqlite3_reset(begin_);
    if (rc != SQLITE_DONE) return fail(rc);

    ChangeSet changes;
    std::vector<int64_t> folded;
    std::vector<Op> ops;
    std::string why, remainder;
    int64_t splitSeq = -1;
    size_t taken = 0;
    bool more = false;
    while ((rc = sqlite3_step(readJournal_)) == SQLITE_ROW) {
        const int64_t seq = sqlite3_column_int64(readJournal_, 0);
        if (badBatches_.count(seq)) continue;
        if (sqlite3_column_type(readJournal_, 1) != SQLITE_BLOB) {
            SkipBadBatch(seq, "not a blob");
            continue;
        }
        const std::string_view blob = ColumnBytes(readJournal_, 1);
        if (!ParseBatch(blob, ops, why)) {
            SkipBadBatch(seq, why);
            continue;
        }
        if (taken > 0 && ops.size() > maxOps - taken) {
            more = true;
            break;
        }
        // Only a batch that alone exceeds a step is split; what is left of it keeps its place.
        const size_t take = std::min(ops.size(), maxOps);
        for (size_t i = 0; i < take; ++i) changes.Add(ops[i]);
        taken += take;
        if (take < ops.size()) {
            splitSeq = seq;
            // Re-encoded: the first record left may share its key with one folded now.
            remainder.assign(1, static_cast<char>(kBatchFormat));
            std::string_view previous;
            for (size_t i = take; i < ops.size(); ++i) {
                PutRecord(remainder, ops[i].tag, ops[i].key, ops[i].bits, ops[i].text, previous);
                if (ops[i].tag != kTagClear) previous = ops[i].key;
            }
            more = true;
            break;
        }
        folded.push_back(seq);
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        int code = rc;
        sqlite3_reset(readJournal_);
        return fail(code);
    }
    sqlite3_reset(readJournal_);
    if (folded.empty() && splitSeq < 0) {
        Step(rollback_);
        return Fold::Done;
    }

    if (!WriteChanges(changes)) return fail(sqlite3_extended_errcode(db_));
    for (int64_t seq : folded) {
        sqlite3_bind_int64(dropBatch_, 1, seq);
        if (!Step(dropBatch_)) return fail(sqlite3_extended_errcode(db_));
    }
    if (splitSeq >= 0) {
        sqlite3_bind_blob(rewriteBatch_, 1, remainder.data(), static_cast<int>(remainder.size()),
                          SQLITE_STATIC);
        sqlite3_bind_int64(rewriteBatch_, 2, splitSeq);
        if (!Step(rewriteBatch_)) return fail(sqlite3_extended_errcode(db_));
    }
    rc = sqlite3_step(commit_);
    sqlite3_reset(commit_);
    if (rc != SQLITE_DONE) return fail(rc);
    rc = SQLITE_OK;
    return more ? Fold::More : Fold::Done;
}

bool PrefStore::WriteChanges(const ChangeSet& changes) {
    if (changes.clear && !Step(clear_)) return false;
    for (const auto& [key, change] : changes.changes) {
        if (change.tag == kTagDelete) {
            sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (!Step(delete_)) return false;
            continue;
        }
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, change.tag);
        sqlite3_bind_null(upsert_, 3);
        sqlite3_bind_null(upsert_, 4);
        sqlite3_bind_null(upsert_, 5);
        if (change.tag == kTagInt) {
            sqlite3_bind_int(upsert_, 3, std::bit_cast<int32_t>(change.bits));
        } else if (change.tag == kTagFloat) {
            const float f = std::bit_cast<float>(change.bits);
            sqlite3_bind_int(upsert_, 3, std::bit_cast<int32_t>(change.bits));
            // SQLite would store NaN as NULL; the bits carry it.
            if (!std::isnan(f)) sqlite3_bind_double(upsert_, 4, f);
        } else {
            sqlite3_bind_text(upsert_, 5, change.text.data(), static_cast<int>(change.text.size()),
                              SQLITE_STATIC);
        }
        if (!Step(upsert_)) return false;
    }
    return true;
}

void PrefStore::Checkpoint() {
    int logged = 0, copied = 0;
    // PASSIVE: another program reading the file is not waited for; what it holds is copied later.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) != SQLITE_BUSY)
            log_.Write("prefs: checkpoint of " + path_ + " failed: " + ErrorText(db_, rc));
        return;
    }
    // The first write after a complete checkpoint rewinds the log and syncs its header: here,
    // rather than in some frame's commit.
    if (logged > 0 && logged == copied)
        Exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
}

int PrefStore::OnBusy(void* self, int attempt) {
    auto* store = static_cast<PrefStore*>(self);
    auto now = std::chrono::steady_clock::now();
    if (attempt == 0) store->busySince_ = now;
    if (now - store->busySince_ >= store->busyWait_) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    return 1;
}

int PrefStore::OnWalCommit(void* self, sqlite3*, const char*, int frames) {
    static_cast<PrefStore*>(self)->walFrames_ = frames;
    return SQLITE_OK;
}

}  // namespace vx
