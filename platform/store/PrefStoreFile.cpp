/*
 * Keeps a preference store in one SQLite file: a claim on the file comes first, then everything in
 * it is read into memory, and only then is anything written. Open and Read both go through
 * ClaimFile, which settles whether the file may be used and locks it, and Attach, which checks the
 * schema, loads prefs and replays the journal on top. A writer then sets up the log, the tables
 * and the prepared statements. Append adds one journal row per transaction, and the fold methods
 * move such rows into prefs, oldest first, in transactions of their own. Detach closes the
 * database and has to come before Release, which closes the lock's descriptor.
 */
#include "platform/store/PrefStoreFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/InputFile.h"
#include "platform/store/PrefJournalCodec.h"
#include "platform/store/PrefStore.h"

namespace vx {

namespace {

using Codec = PrefJournalCodec;

static_assert(sizeof(int) == 4 && sizeof(float) == 4, "stored values are 32-bit");
// WriteChanges stores a record's tag unchanged in the type column, and Load compares that column
// with the codec's tags. Renumbering either side alone would misread stored rows.
static_assert(Codec::kInt == static_cast<int>(PrefStore::Type::Int) &&
                  Codec::kFloat == static_cast<int>(PrefStore::Type::Float) &&
                  Codec::kString == static_cast<int>(PrefStore::Type::String),
              "value tags are the stored types");

// Written to user_version at the end of Attach and again after a complete checkpoint. In both
// places the write itself matters, because it restarts the log.
constexpr int kSchemaVersion = 2;
// Open and close may wait for another process.
constexpr int kOpenBusyMs = 2000;
// Caps the lines logged for skipped keys in one load and, separately, for unreadable journal
// batches, so a badly damaged store cannot flood the log.
constexpr int kMaxSkipLines = 20;
// Each frame in the log carries a header of this size before its page.
constexpr int64_t kWalFrameHeader = 24;

// ivalue holds an int's value, and for a float its raw 32 bits. fvalue holds the float as a
// number, and Load uses it only when ivalue has no usable integer.
const char* const kCreatePrefs =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "ivalue INTEGER, fvalue REAL, svalue TEXT) WITHOUT ROWID";
// An insert that names no seq gets one above the largest present, so the order of seq is the order
// of commits. An unreadable batch keeps its row, and with it its number.
const char* const kCreateJournal =
    "CREATE TABLE IF NOT EXISTS journal(seq INTEGER PRIMARY KEY, batch BLOB NOT NULL)";
// OR REPLACE rather than ON CONFLICT DO UPDATE: cheaper per row, and no trigger or foreign key
// hangs off a row.
const char* const kUpsert =
    "INSERT OR REPLACE INTO prefs(key, type, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5)";
// The order is essential: a later batch overrides an earlier one, both in replay and in folding.
const char* const kReadJournal = "SELECT seq, batch FROM journal ORDER BY seq";

// A reason goes into one log line.
std::string OneLine(const std::string& text) {
    constexpr size_t kMax = 200;
    std::string out;
    // A run of line breaks becomes one separator and leading ones vanish: "a\n\nb" gives "a; b",
    // since after the first break the text already ends in a space.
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

// SQLite's message belongs to the latest call on the connection, so take it before running
// anything else there, a rollback included. Without a connection, as when opening could not even
// allocate one, the code's generic text has to do.
std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (text.empty()) text = sqlite3_errstr(rc);
    return OneLine(text);
}

// Only damage to the file itself justifies moving it aside; anything else may pass.
bool IsContentError(int rc) {
    // The low byte is the primary code. Extended codes are switched on in Attach, so a damaged
    // index arrives as 779, which is 3 * 256 + 11, and 779 & 0xff gives 11, SQLITE_CORRUPT.
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

// A path in a file: URI, every byte outside the unreserved set escaped.
std::string UriPath(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unescaped, a '?' or '#' in a file name would end the path part of the URI: "a b?.db" becomes
    // "a%20b%3F.db". The unsigned type keeps bytes above 127 valid for isalnum and as indexes into
    // kHex.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The view points into SQLite's memory and lasts only until the statement is stepped, reset or
// finalized, or the column is converted. An empty blob comes back as a null pointer, hence the
// empty view.
std::string_view ColumnBytes(sqlite3_stmt* stmt, int column) {
    const void* bytes = sqlite3_column_blob(stmt, column);
    int size = sqlite3_column_bytes(stmt, column);
    if (!bytes || size <= 0) return {};
    return std::string_view(static_cast<const char*>(bytes), static_cast<size_t>(size));
}

// Copies, so the result outlives the row. It works on integer columns too, because SQLite hands
// out the number as decimal text; Attach reads the page size that way.
std::string ColumnString(sqlite3_stmt* stmt, int column) {
    return std::string(ColumnBytes(stmt, column));
}

// Keeps the log, so that the set-aside file still opens with its last commits.
bool SetAside(const std::string& path, std::string& aside, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Takes the first number for which neither the file nor its log exists, because rename would
    // silently replace a file already there. With ".corrupt-1" taken, the store becomes
    // ".corrupt-2". symlink_status makes a dangling link count as taken.
    for (int n = 1; n < 10000; ++n) {
        std::string candidate = path + ".corrupt-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(candidate, ec)) ||
            fs::exists(fs::symlink_status(candidate + "-wal", ec)))
            continue;
        // The main file goes first: if this fails, nothing has moved. If a companion file fails
        // later, the main file stays under its new name and the caller gets false, so that no new
        // store is made beside the old log.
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
struct PrefStoreFile::ChangeSet {
    struct Change {
        Codec::Tag tag;
        uint32_t bits;
        std::string text;
    };
    bool clear = false;
    std::unordered_map<std::string, Change> changes;

    // Applied in order, the last record for a key wins. Set a, clear, set b to 2, set b to 3
    // leaves clear true and the single change b = 3. A deletion is kept as a change, since the
    // table may hold a row to remove.
    void Add(const Codec::Record& record) {
        if (record.tag == Codec::kClear) {
            clear = true;
            changes.clear();
            return;
        }
        Change& change = changes[record.key];
        change.tag = record.tag;
        change.bits = record.bits;
        // The text is copied, so the change no longer depends on the record or on the journal row
        // it came from.
        change.text.assign(record.text);
    }
};

// Null means the store runs from memory. The contents may still be filled then, and problem holds
// the line that was logged. When a damaged store is replaced by a new one, the result is a working
// file and problem is left untouched.
std::unique_ptr<PrefStoreFile> PrefStoreFile::Open(const std::string& path, Log& log,
                                                   Contents& contents, std::string& problem) {
    auto report = [&](const std::string& line) {
        log.Write(line);
        problem = line;
        return nullptr;
    };
    const std::string inMemory = "; the file is left as it is and changes stay in memory";
    std::unique_ptr<PrefStoreFile> file(new PrefStoreFile(path, log));
    std::string why;
    switch (file->ClaimFile(/*writer=*/true, why)) {
        case Claim::Owned:
            break;
        case Claim::Refused:
            return report("prefs: cannot use " + path + " (" + why + ")" + inMemory);
        case Claim::ReadOnly:
        case Claim::Busy: {
            file.reset();
            // What it holds is still what the player has: read it, change nothing.
            std::string unread;
            // Its own failure text is dropped: the reason reported is why the file could not be
            // claimed for writing.
            Read(path, log, contents, unread);
            return report("prefs: cannot use " + path + " (" + why + ")" + inMemory);
        }
    }
    std::string reason;
    Failure failure = file->Attach(contents, reason, /*readOnly=*/false);
    if (failure == Failure::None) return file;
    // Leaves db_ null, so the destructor will neither fold nor run its checkpoint on a file that
    // is being given up. The lock stays held for now.
    file->Detach();
    // Only a store known to be ours may be moved. The application id is enough by itself; without
    // it, the content must be damaged and a prefs or journal table must have been seen. A file
    // with id 0 whose schema cannot be read meets neither test and stays where it is.
    const bool damagedStore = file->recognised_ || (failure == Failure::Content && file->ours_);
    // A failure of the surroundings, such as a full disk while folding, can come after Load has
    // finished. The values already read are then kept for the session.
    if (failure != Failure::Environment) contents.clear();
    if (failure == Failure::Environment || !damagedStore)
        return report("prefs: cannot use " + path + " (" + file->Describe(failure, reason) + ")" +
                      inMemory);

    // Ours and damaged: the file keeps its bytes under another name, the store starts afresh.
    file->badBatches_.clear();
    std::string aside, moveError;
    if (!SetAside(path, aside, moveError))
        return report("prefs: " + path + " is unusable (" + reason + ") and cannot be set aside (" +
                      moveError + "); changes stay in memory");
    // The lock was held throughout the renames, so no other process could claim the file halfway.
    // The descriptor still refers to the moved file, so it is dropped and the path is claimed
    // afresh, which creates an empty file.
    file->Release();
    std::string again;
    if (file->ClaimFile(/*writer=*/true, again) != Claim::Owned ||
        file->Attach(contents, again, /*readOnly=*/false) != Failure::None) {
        file->Detach();
        contents.clear();
        return report("prefs: " + path + " is unusable (" + reason + "); set aside as " + aside +
                      " but no new store can be made (" + again + "); changes stay in memory");
    }
    log.Write("prefs: " + path + " is unusable (" + reason + "); set aside as " + aside +
              ", starting with an empty store");
    return file;
}

bool PrefStoreFile::Read(const std::string& path, Log& log, Contents& contents,
                         std::string& problem) {
    // A missing file reads as an empty store, and so does one of zero length below. Both succeed
    // and leave contents as they were passed in.
    if (InputFile::Look(path).kind == InputFile::Kind::Missing) return true;
    PrefStoreFile file(path, log);
    std::string why;
    if (file.ClaimFile(/*writer=*/false, why) != Claim::Owned) {
        problem = "cannot read " + path + " (" + why + "); it is left as it is";
        return false;
    }
    if (file.empty_) return true;
    Failure failure = file.Attach(contents, why, /*readOnly=*/true);
    // Also keeps the destructor from folding or checkpointing through a read-only connection, as
    // it does whenever db_ is set.
    file.Detach();
    if (failure == Failure::None) return true;
    contents.clear();
    problem = "cannot read " + path + " (" + file.Describe(failure, why) + "); it is left as it is";
    return false;
}

std::string PrefStoreFile::Describe(Failure failure, const std::string& reason) const {
    if (failure == Failure::Environment) return reason;
    // A file that carries our application id is called damaged even when its tables do not fit,
    // because the id outweighs the tables. Without the id, a foreign schema reads, for example,
    // "not a preference store: it holds other tables".
    if (!recognised_ && (failure == Failure::Foreign || !ours_))
        return (failure == Failure::Foreign ? "not a preference store: "
                                            : "damaged, and not one of our stores: ") +
               reason;
    return "damaged: " + reason;
}

PrefStoreFile::~PrefStoreFile() {
    // db_ is set here only after a successful Attach for writing. The order matters: folding
    // writes to the log, the checkpoint then moves the log into the main file, and the lock goes
    // last.
    if (db_) {
        std::string error;
        int rc = SQLITE_OK;
        if (FoldAll(error, rc) == Fold::Failed)
            log_.Write("prefs: cannot fold the journal of " + path_ + " (" + error +
                       "); it is replayed at the next open");
        // Leaves a file that needs no log, so that a copy of the file alone is the whole store.
        rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        // Busy is not logged: another connection is still using the file. The log then stays
        // beside it, and the next open reads the commits from there.
        if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
            log_.Write("prefs: checkpoint of " + path_ + " failed: " + ErrorText(db_, rc));
        Detach();
    }
    Release();
}

// Decides from the file's kind, size and header whether it may be used, before SQLite touches it,
// and takes the lock. Only Owned leaves lockFd_ open. A reader can own the file without a lock,
// which locked_ records for Attach.
PrefStoreFile::Claim PrefStoreFile::ClaimFile(bool writer, std::string& why) {
    namespace fs = std::filesystem;
    Release();
    // A second claim follows when a store was set aside. If recognised_ survived from the damaged
    // file, Attach would not write the application id into the new one.
    empty_ = recognised_ = ours_ = false;
    // A few tries: another process may set the file aside between our open and our lock.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const InputFile::Probe probe = InputFile::Look(path_);
        if (probe.kind == InputFile::Kind::Unreadable) {
            why = probe.why;
            return Claim::Refused;
        }
        if (probe.kind == InputFile::Kind::Folder || probe.kind == InputFile::Kind::Other) {
            why = probe.kind == InputFile::Kind::Folder ? "it is a folder"
                                                        : "it is not a regular file";
            return Claim::Refused;
        }
        if (probe.kind == InputFile::Kind::Missing && writer) {
            std::error_code ec;
            fs::path parent = fs::path(path_).parent_path();
            if (!parent.empty()) fs::create_directories(parent, ec);  // a failure shows below
        }
        // Non-blocking: should the path turn into a pipe, opening it must not wait.
        const int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
        // A writer asks for read and write at once, so missing permission shows here and Open can
        // fall back to reading. A reader passes no O_CREAT and so never brings a file into being.
        lockFd_ = writer ? ::open(path_.c_str(), O_RDWR | O_CREAT | flags, 0644)
                         : ::open(path_.c_str(), O_RDONLY | flags);
        if (lockFd_ < 0) {
            const int error = errno;
            why = std::strerror(error);
            if (writer && (error == EACCES || error == EROFS || error == EPERM)) {
                why = "it cannot be written: " + why;
                return Claim::ReadOnly;
            }
            return Claim::Refused;
        }
        struct stat st {};
        // Asked of the open descriptor, because the path may have changed since Look examined it.
        if (::fstat(lockFd_, &st) != 0 || !S_ISREG(st.st_mode)) {
            why = "it is not a regular file";
            Release();
            return Claim::Refused;
        }
        if (st.st_size > kMaxFileBytes) {
            why = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
            Release();
            return Claim::Refused;
        }
        // The header tells an SQLite database, and the application id one of ours.
        empty_ = st.st_size == 0;
        if (!empty_) {
            unsigned char header[100] = {};
            const ssize_t got = ::pread(lockFd_, header, sizeof header, 0);
            static const char kMagic[] = "SQLite format 3";
            // The comparison covers 16 bytes, the 15 characters and the terminating zero, which is
            // part of SQLite's signature. A file shorter than the 100-byte header cannot be a
            // database.
            if (got < static_cast<ssize_t>(sizeof header) ||
                std::memcmp(header, kMagic, sizeof kMagic) != 0) {
                why = "not a preference store: not an SQLite database";
                Release();
                return Claim::Refused;
            }
            // The id is stored big-endian at offset 68: bytes 0, 0, 1, 2 give 258. Each byte is
            // widened before shifting, since a high first byte would overflow a signed int.
            const uint32_t id = uint32_t{header[68]} << 24 | uint32_t{header[69]} << 16 |
                                uint32_t{header[70]} << 8 | uint32_t{header[71]};
            // Zero passes, because a database may have no id, or the id may still be only in the
            // write-ahead log. CheckSchema then judges by the tables.
            if (id != 0 && id != kApplicationId) {
                why = "not a preference store: another program's database";
                Release();
                return Claim::Refused;
            }
            recognised_ = ours_ = id == kApplicationId;
        }
        // A writer excludes everyone, while readers share. A file system that cannot lock gives
        // another error than EWOULDBLOCK, and the claim then goes on with locked_ false.
        locked_ = ::flock(lockFd_, (writer ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
        if (!locked_ && errno == EWOULDBLOCK) {
            if (writer) {
                why = "in use by another program of this game";
                Release();
                return Claim::Busy;
            }
            return Claim::Owned;  // read while its owner writes, as SQLite allows
        }
        // The lock must be on the file that is at the path now.
        struct stat now {};
        if (::stat(path_.c_str(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino)
            return Claim::Owned;
        Release();
    }
    why = "it keeps being replaced";
    return Claim::Refused;
}

void PrefStoreFile::Release() {
    // Call this only after Detach. Closing any descriptor of a file drops all POSIX record locks
    // the process holds on it, and SQLite relies on such locks for its own connection.
    if (lockFd_ >= 0) ::close(lockFd_);  // also drops the lock
    lockFd_ = -1;
    locked_ = false;
}

PrefStoreFile::Failure PrefStoreFile::Fail(int rc, std::string& reason) const {
    reason = ErrorText(db_, rc);
    // Busy, I/O errors and a full disk all end up as Environment, which Open answers by leaving
    // the file in place.
    return IsContentError(rc) ? Failure::Content : Failure::Environment;
}

// A statement on our tables that SQLite cannot even prepare: tables of that name that are not ours.
PrefStoreFile::Failure PrefStoreFile::FailQuery(int rc, std::string& reason) const {
    // SQLITE_ERROR is what preparing a statement gives for a missing column, for example when
    // another program's table is also called prefs. Other codes are sorted by Fail as usual.
    if ((rc & 0xff) != SQLITE_ERROR) return Fail(rc, reason);
    reason = ErrorText(db_, rc);
    return Failure::Foreign;
}

// Another program's database is not ours to add tables to, nor to set aside.
PrefStoreFile::Failure PrefStoreFile::CheckSchema(std::string& reason) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT type, name FROM sqlite_schema", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, reason);
    bool mine = false, other = false;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const std::string type = ColumnString(stmt, 0), name = ColumnString(stmt, 1);
        if (type == "table" && (name == "prefs" || name == "journal"))
            mine = true;
        else if (name.rfind("sqlite_", 0) != 0)
            other = true;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Fail(rc, reason);
    ours_ = ours_ || mine;
    // A schema with no tables passes, as in a file just created. One with prefs and users passes
    // too, because one of our tables is there. One with users alone is foreign unless the header
    // carries our id.
    if (!mine && other && !recognised_) {
        reason = "it holds other tables";
        return Failure::Foreign;
    }
    return Failure::None;
}

// The first half only reads, and a read-only caller leaves after Load. On failure db_ and some
// statements may be left open, so the caller must call Detach whatever the result.
PrefStoreFile::Failure PrefStoreFile::Attach(Contents& contents, std::string& reason,
                                             bool readOnly) {
    int rc = SQLITE_OK;
    if (readOnly) {
        // Without an owner and without a log, the file alone is the store: read it as it stands,
        // so that SQLite makes no -wal or -shm file beside it.
        const bool noLog = InputFile::Look(path_ + "-wal").kind == InputFile::Kind::Missing;
        // immutable makes SQLite skip locking and ignore any log, so it is right only while our
        // shared lock keeps writers out and no log exists. With a log present it would miss the
        // latest commits.
        const std::string uri =
            "file:" + UriPath(path_) + "?mode=ro" + (locked_ && noLog ? "&immutable=1" : "");
        rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    } else {
        // Without SQLITE_OPEN_CREATE a file that has vanished since the claim is an error, rather
        // than a new file nobody has locked.
        rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    }
    if (rc != SQLITE_OK) {
        reason = ErrorText(db_, rc);
        return Failure::Environment;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kOpenBusyMs);

    auto fail = [&](int code) { return Fail(code, reason); };
    auto exec = [&](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); };
    // The first column of a pragma's first row.
    auto pragma = [&](const char* sql, std::string& value) {
        sqlite3_stmt* stmt = nullptr;
        int code = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        if (code != SQLITE_OK) return code;
        code = sqlite3_step(stmt);
        if (code == SQLITE_ROW) value = ColumnString(stmt, 0);
        sqlite3_finalize(stmt);
        return code == SQLITE_ROW ? SQLITE_OK : code;
    };

    // Checked before anything is written, so a damaged file is set aside byte for byte and
    // another program's file is left as it was.
    if (Failure f = CheckSchema(reason); f != Failure::None) return f;
    std::string verdict;
    rc = pragma("PRAGMA quick_check", verdict);
    if (rc != SQLITE_OK) return fail(rc);
    if (verdict != "ok") {
        // The first row may open with this heading line. Dropping it lets the logged reason begin
        // with the actual finding.
        const std::string banner = "*** in database main ***\n";
        if (verdict.rfind(banner, 0) == 0) verdict.erase(0, banner.size());
        reason = "integrity check: " + OneLine(verdict);
        return Failure::Content;
    }

    // Runs before anything is changed, so contents already holds the whole store, journal
    // included, if a later step fails.
    Failure loaded = Load(contents, reason);
    if (loaded != Failure::None || readOnly) return loaded;

    std::string mode;
    // SQLite reports the mode now in effect instead of failing when it cannot switch, so the
    // answer has to be compared.
    rc = pragma("PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return fail(rc);
    bool wal = mode == "wal";
    if (!wal)
        log_.Write("prefs: " + path_ + " cannot use a write-ahead log (journal mode " + mode +
                   "); every commit will wait for the disk");
    // In WAL mode NORMAL skips the sync per commit; what was written survives a killed process.
    rc = exec(wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) return fail(rc);
    // By default SQLite checkpoints inside a commit once the log is long enough. This call uses
    // the connection's single WAL hook, so it must come before OnWalCommit is installed below or
    // it would remove it.
    sqlite3_wal_autocheckpoint(db_, 0);

    // The tables must exist before the statements below are prepared, as SQLite compiles them
    // against the schema.
    for (const char* create : {kCreatePrefs, kCreateJournal}) {
        rc = exec(create);
        if (rc != SQLITE_OK) return FailQuery(rc, reason);
    }

    struct Statement {
        sqlite3_stmt** slot;
        const char* sql;
    };
    // BEGIN IMMEDIATE takes the write lock at once, so a competing writer is met at the start of a
    // transaction and not halfway through its changes.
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
    // A file that already carries the id is not written again. A new or older one gets it only
    // after its tables, its statements and the fold have all succeeded.
    if (rc == SQLITE_OK && !recognised_)
        rc = exec(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
    if (rc != SQLITE_OK) return fail(rc);
    recognised_ = ours_ = true;

    std::string pageSize;
    if (pragma("PRAGMA page_size", pageSize) == SQLITE_OK)
        pageSize_ = std::max(512, std::atoi(pageSize.c_str()));

    // A connection has one busy handler, so this replaces the long timeout used while opening.
    // From here on the wait is busyWait_.
    sqlite3_busy_handler(db_, &PrefStoreFile::OnBusy, this);
    if (wal) sqlite3_wal_hook(db_, &PrefStoreFile::OnWalCommit, this);
    return Failure::None;
}

// The result says whether the question could be answered, and exists holds the answer. Only on
// false are reason and failure set.
bool PrefStoreFile::TableExists(const char* name, bool& exists, std::string& reason,
                                Failure& failure) {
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

PrefStoreFile::Failure PrefStoreFile::Load(Contents& contents, std::string& reason) {
    bool exists = false;
    Failure failure = Failure::None;
    if (!TableExists("prefs", exists, reason, failure)) return failure;
    if (!exists) return ReplayJournal(contents, reason);

    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, ivalue, fvalue, svalue FROM prefs", -1,
                                &stmt, nullptr);
    if (rc != SQLITE_OK) return FailQuery(rc, reason);

    int skipped = 0;
    // Counts every skipped key but logs the first 20. With 25 bad rows there are 20 lines and then
    // "skipped 5 more keys". One bad row does not cost the others.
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
        // Tested in 64 bits before narrowing; a cast first would turn an out-of-range value into a
        // wrong but plausible int.
        bool inRange =
            i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max();
        if (type == Codec::kInt) {
            if (!hasInt)
                skip(key, "int without a value");
            else if (!inRange)
                skip(key, "int " + std::to_string(i) + " out of range");
            else
                contents[key] = static_cast<int>(i);
        } else if (type == Codec::kFloat) {
            int realType = sqlite3_column_type(stmt, 3);
            // The bits are preferred because they restore the exact float, NaN included:
            // 1065353216 is 0x3F800000, which is 1.0f.
            if (hasInt && inRange) {
                contents[key] = std::bit_cast<float>(static_cast<int32_t>(i));
            } else if (realType == SQLITE_FLOAT || realType == SQLITE_INTEGER) {
                double d = sqlite3_column_double(stmt, 3);
                // A finite number beyond the float range, such as 1e39, has no defined conversion
                // and is skipped. Infinity converts and is kept.
                if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
                    skip(key, "float " + std::to_string(d) + " out of range");
                else
                    contents[key] = static_cast<float>(d);
            } else {
                skip(key, "float without a value");
            }
        } else if (type == Codec::kString) {
            int t = sqlite3_column_type(stmt, 4);
            if (t == SQLITE_TEXT || t == SQLITE_BLOB)
                contents[key] = ColumnString(stmt, 4);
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
        // Rows read before the error are dropped, so that part of a table is never taken for the
        // whole store.
        contents.clear();
        reason = ErrorText(db_, rc);
        return IsContentError(rc) ? Failure::Content : Failure::Environment;
    }
    // The journal goes on top of the table, because its batches are newer than what has been
    // folded.
    return ReplayJournal(contents, reason);
}

PrefStoreFile::Failure PrefStoreFile::ReplayJournal(Contents& contents, std::string& reason) {
    bool exists = false;
    Failure failure = Failure::None;
    if (!TableExists("journal", exists, reason, failure)) return failure;
    if (!exists) return Failure::None;  // a file from before the journal

    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, kReadJournal, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return FailQuery(rc, reason);
    std::vector<Codec::Record> records;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // An unreadable batch is passed over and later ones still apply. With a = 1 in the table,
        // a batch setting a to 2 and a later one deleting it, a ends up absent.
        if (!ReadBatch(stmt, sqlite3_column_int64(stmt, 0), records)) continue;
        for (Codec::Record& r : records) {
            std::string key = std::move(r.key);
            switch (r.tag) {
                case Codec::kClear:
                    contents.clear();
                    break;
                case Codec::kInt:
                    contents[key] = std::bit_cast<int32_t>(r.bits);
                    break;
                case Codec::kFloat:
                    contents[key] = std::bit_cast<float>(r.bits);
                    break;
                case Codec::kString:
                    contents[key] = std::string(r.text);
                    break;
                case Codec::kDelete:
                    contents.erase(key);
                    break;
            }
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        contents.clear();
        reason = ErrorText(db_, rc);
        return IsContentError(rc) ? Failure::Content : Failure::Environment;
    }
    return Failure::None;
}

bool PrefStoreFile::ReadBatch(sqlite3_stmt* row, int64_t seq, std::vector<Codec::Record>& records) {
    std::string why;
    // SQLite does not enforce column types, and ColumnBytes would return the bytes of a text value
    // too, so the type is checked before decoding.
    if (sqlite3_column_type(row, 1) != SQLITE_BLOB)
        why = "not a blob";
    else if (Codec::Decode(ColumnBytes(row, 1), records, why))
        return true;
    // insert reports true only the first time, so a batch met in both replay and folding is logged
    // once. FoldUpTo uses the same set to skip it without decoding.
    if (badBatches_.insert(seq).second && badBatches_.size() <= static_cast<size_t>(kMaxSkipLines))
        log_.Write("prefs: " + path_ + ": skipped journal batch " + std::to_string(seq) + " (" +
                   why + "); it stays in the file");
    return false;
}

// Statements go before the connection: with one left open, sqlite3_close_v2 would only defer the
// close and the file would stay open. Null handles are accepted, so a half-finished Attach can be
// undone and a second call does nothing.
void PrefStoreFile::Detach() {
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &append_, &readJournal_, &dropBatch_,
                             &rewriteBatch_, &upsert_, &delete_, &clear_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PrefStoreFile::Step(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    // Resetting makes the statement ready for its next run and ends any read it holds. It does not
    // clear the bound values, so each use binds its own again.
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool PrefStoreFile::Append(std::string_view batch, std::string& error) {
    auto fail = [&]() {
        error = sqlite3_errmsg(db_);
        // Autocommit is on when no transaction is open, either because BEGIN failed or because
        // SQLite has already rolled back. Otherwise the rollback removes the half-done append and
        // the next BEGIN can work.
        if (!sqlite3_get_autocommit(db_)) Step(rollback_);
        return false;
    };
    if (!Step(begin_)) return fail();
    // SQLITE_STATIC makes no copy, so the batch has to stay unchanged until the insert has run.
    sqlite3_bind_blob(append_, 1, batch.data(), static_cast<int>(batch.size()), SQLITE_STATIC);
    if (!Step(append_)) return fail();
    if (!Step(commit_)) return fail();
    return true;
}

PrefStoreFile::Fold PrefStoreFile::FoldStep(size_t maxOps, std::string& error) {
    int rc = SQLITE_OK;
    return FoldUpTo(maxOps, error, rc);
}

PrefStoreFile::Fold PrefStoreFile::FoldAll(std::string& error, int& rc) {
    for (;;) {
        // With no practical limit on changes, one transaction takes every readable batch, so More
        // is not expected and the loop normally runs once.
        Fold fold = FoldUpTo(std::numeric_limits<size_t>::max(), error, rc);
        if (fold != Fold::More) return fold;
    }
}

// Folds the oldest batches in one transaction, up to maxOps records counted before duplicates are
// merged. maxOps must be at least 1: with 0 the first batch would be put back whole and the answer
// would stay More. rc carries the SQLite code for callers that sort failures.
PrefStoreFile::Fold PrefStoreFile::FoldUpTo(size_t maxOps, std::string& error, int& rc) {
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
    std::vector<Codec::Record> records;
    std::string remainder;
    int64_t splitSeq = -1;
    size_t taken = 0;
    bool more = false;
    // Reading happens inside the write transaction, so no other connection can change the journal
    // between this read and the deletes below.
    while ((rc = sqlite3_step(readJournal_)) == SQLITE_ROW) {
        const int64_t seq = sqlite3_column_int64(readJournal_, 0);
        // Skipping does not set more. Otherwise a journal holding nothing but unreadable batches
        // would never count as finished.
        if (badBatches_.count(seq) || !ReadBatch(readJournal_, seq, records)) continue;
        // With a limit of 64 and batches of 40, 20 and 10 records, the first two make 60; 10 is
        // more than the 4 left, so the third waits for the next step.
        if (taken > 0 && records.size() > maxOps - taken) {
            more = true;
            break;
        }
        // Only a batch that alone exceeds a step is split; what is left of it keeps its place.
        const size_t take = std::min(records.size(), maxOps);
        for (size_t i = 0; i < take; ++i) changes.Add(records[i]);
        taken += take;
        // A batch of 100 under a limit of 64 has 64 records folded, and the other 36 go back under
        // the same seq, still ahead of every later batch.
        if (take < records.size()) {
            splitSeq = seq;
            // Re-encoded: the first record left may share its key with one folded now.
            remainder = Codec::Encode(std::span(records).subspan(take));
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
    // Ends the read before the journal is changed. A loop left by break would otherwise keep its
    // cursor open.
    sqlite3_reset(readJournal_);
    // Nothing readable was found, so the transaction is given up without a write, which also frees
    // the write lock.
    if (folded.empty() && splitSeq < 0) {
        Step(rollback_);
        return Fold::Done;
    }

    if (!WriteChanges(changes)) return fail(sqlite3_extended_errcode(db_));
    // The rows leave the journal in the same transaction that puts their changes into prefs, so a
    // killed process leaves both done or neither.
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

bool PrefStoreFile::WriteChanges(const ChangeSet& changes) {
    // The wipe must come first, as the changes were made after it. Their own order is free,
    // because there is one per key.
    if (changes.clear && !Step(clear_)) return false;
    for (const auto& [key, change] : changes.changes) {
        if (change.tag == Codec::kDelete) {
            sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (!Step(delete_)) return false;
            continue;
        }
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, change.tag);
        // Bindings survive a reset, so without these nulls an int written after a string would
        // carry the earlier row's text.
        sqlite3_bind_null(upsert_, 3);
        sqlite3_bind_null(upsert_, 4);
        sqlite3_bind_null(upsert_, 5);
        if (change.tag == Codec::kInt) {
            sqlite3_bind_int(upsert_, 3, std::bit_cast<int32_t>(change.bits));
        } else if (change.tag == Codec::kFloat) {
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

int64_t PrefStoreFile::LogBytes() const {
    // An estimate from the last commit's frame count, without the log's own file header: 1000
    // frames of 4096-byte pages give 1000 * 4120 = 4120000. Widening first keeps the product from
    // overflowing an int.
    return static_cast<int64_t>(walFrames_) * (pageSize_ + kWalFrameHeader);
}

void PrefStoreFile::Checkpoint() {
    // SQLite sets both to -1 when the database has no write-ahead log, which the test for logged >
    // 0 below excludes. Fewer copied than logged means a reader still needs the rest, and the log
    // cannot restart yet.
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
        sqlite3_exec(db_, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str(),
                     nullptr, nullptr, nullptr);
}

// SQLite counts attempts from 0 for each wait, which starts the clock anew. Returning 0 gives up
// with SQLITE_BUSY, and 1 tries again. A 3 ms wait allows about 60 tries at most, and a wait of
// zero gives up at once.
int PrefStoreFile::OnBusy(void* self, int attempt) {
    auto* file = static_cast<PrefStoreFile*>(self);
    auto now = std::chrono::steady_clock::now();
    if (attempt == 0) file->busySince_ = now;
    if (now - file->busySince_ >= file->busyWait_) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    return 1;
}

int PrefStoreFile::OnWalCommit(void* self, sqlite3*, const char*, int frames) {
    // frames is the total now in the log, not what this commit added, so it is stored and not
    // summed. Any result but SQLITE_OK would surface as an error from a commit that has already
    // happened.
    static_cast<PrefStoreFile*>(self)->walFrames_ = frames;
    return SQLITE_OK;
}

}  // namespace vx
