/*
 * Keeps every preference in a map in memory and answers reads from there; only changes go to the
 * file. Setters and deletes mark entries dirty, and a commit encodes the marked entries as one
 * journal batch and appends it. The marks are cleared only once the append succeeded, so a failed
 * commit is repeated with whatever changed since. Maintain later folds the journal in steps that
 * fit a time budget. Without a file, a commit just drops the marks.
 */
#include "platform/store/PrefStore.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <string_view>

#include "platform/store/PrefJournalCodec.h"
#include "platform/store/PrefStoreFile.h"

namespace vx {

namespace {

using Codec = PrefJournalCodec;

// A fold step's size. The smallest, 64 changes, takes about 0.1 ms on a desktop, so an idle
// frame's fraction of a millisecond holds a few; larger budgets take fewer, larger transactions.
constexpr double kStepOpsPerMs = 100;
constexpr size_t kMinStepOps = 64;
constexpr size_t kMaxStepOps = 4096;
// Folding the journal: a sliver of each frame that wrote nothing, more per scene load.
constexpr double kIdleFrameFoldMs = 0.3;
// Must stay at or above kCheckpointBudgetMs, or scene loads would no longer get checkpoints.
constexpr double kSceneLoadFoldMs = 50.0;
// Checkpoints copy the log into the database and sync twice: tens of milliseconds for a large log,
// so only a caller with time to spare (a scene load) gets one, and only once the log is worth it.
constexpr double kCheckpointBudgetMs = 20;
constexpr int64_t kCheckpointLogBytes = int64_t{32} << 20;
// A commit waits this long at most for another writer, after which its changes are kept for the
// next commit instead.
constexpr auto kCommitBusyWait = std::chrono::milliseconds(20);
// The last commit may wait longer: the program is ending and nothing waits for a frame.
constexpr auto kCloseBusyWait = std::chrono::milliseconds(2000);

// Without a precision, to_chars gives the shortest text that reads back as the same float, such as
// "0.1" for 0.1f.
std::string FloatText(float value) {
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

// Floats are compared by their bits: a NaN stored every frame counts as unchanged, while going
// from 0.0 to -0.0 is a change. A change of type alone, such as int 1 to float 1, is one too.
bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    if (auto fa = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// A steady clock, so adjusting the system time cannot stretch or cut a budget.
double SteadyMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

PrefStore::PrefStore(Log& log) : log_(log), clock_(&SteadyMs) {}

void PrefStore::SetClock(std::function<double()> nowMs) {
    // An empty function brings back the real clock, since calling an empty std::function would
    // throw.
    clock_ = nowMs ? std::move(nowMs) : std::function<double()>(&SteadyMs);
}

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path, Log& log) {
    std::unique_ptr<PrefStore> store(new PrefStore(log));
    store->path_ = path;
    PrefStoreFile::Contents contents;
    store->file_ = PrefStoreFile::Open(path, log, contents, store->problem_);
    // Whatever was read is taken over even if no file came back; the store then works from memory
    // alone.
    store->Take(contents);
    return store;
}

std::unique_ptr<PrefStore> PrefStore::OpenReadOnly(const std::string& path, Log& log) {
    std::unique_ptr<PrefStore> store(new PrefStore(log));
    store->path_ = path;
    PrefStoreFile::Contents contents;
    // file_ stays null, so changes made to this store live in memory only and its commits succeed
    // without writing.
    PrefStoreFile::Read(path, log, contents, store->problem_);
    store->Take(contents);
    return store;
}

void PrefStore::Take(PrefStoreFile::Contents& contents) {
    values_.reserve(contents.size());
    while (!contents.empty()) {
        // Keys inside a map are const; extracting the node allows the key to be moved instead of
        // copied. contents is empty afterwards.
        auto node = contents.extract(contents.begin());
        values_.try_emplace(std::move(node.key()), Slot{std::move(node.mapped())});
    }
}

std::unique_ptr<PrefStore> PrefStore::OpenInMemory(Log& log) {
    return std::unique_ptr<PrefStore>(new PrefStore(log));
}

PrefStore::~PrefStore() {
    if (!file_) return;
    // The last save has to come before the file is closed.
    Flush();
    file_.reset();
}

int PrefStore::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->second.present) return def;
    const int* v = std::get_if<int>(&it->second.value);
    // A value of another type gives the default; nothing is converted, and the other getters do
    // the same.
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

// An entry is listed once however often it changes, so a key set ten times in a frame becomes one
// record with its last value. dirty_ holds pointers into values_, which relies on a map that keeps
// its elements in place as it grows, and on dirty_ being emptied wherever entries are erased.
void PrefStore::MarkDirty(Map::value_type& entry) {
    if (entry.second.dirty) return;
    entry.second.dirty = true;
    dirty_.push_back(&entry);
}

void PrefStore::Set(const std::string& key, Value value) {
    auto [it, inserted] = values_.try_emplace(key);
    // A new slot may already equal the value, such as int 0, yet it has to be written, hence the
    // test of inserted.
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
    // The entry stays as a marker until the delete is saved, and ClearPending then erases it.
    // Until then the getters treat it as missing.
    it->second.present = false;
    it->second.value = 0;
    MarkDirty(*it);
}

void PrefStore::DeleteAll() {
    // dirty_ points into values_, so both are emptied together. Changes not yet saved are dropped,
    // as the clear would wipe them anyway; keys set from here on are written after it and survive.
    values_.clear();
    dirty_.clear();
    pendingClear_ = true;
}

void PrefStore::ClearPending() {
    for (Map::value_type* entry : dirty_) {
        // A deleted entry has served its purpose once its record is saved. The key lives in the
        // very element being erased, so it is looked up first and erased by iterator.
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
    // Sorting makes the listing independent of the map's own order.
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
    // While commits are failing anyway (another program holds the file), frames do not wait.
    return CommitWithin(failing_ ? std::chrono::steady_clock::duration{} : kCommitBusyWait);
}

bool PrefStore::Flush() {
    if (!file_) return Commit();
    // Only the first flush gets the long wait. A later one, such as the destructor's after an
    // explicit Flush, does not wait a second time for a file that is still held.
    const bool saved = CommitWithin(flushed_ ? std::chrono::steady_clock::duration{}
                                             : std::chrono::steady_clock::duration{kCloseBusyWait});
    flushed_ = true;
    // Folding and the last checkpoint are tidying: when the file is held elsewhere they give up
    // at once, the journal keeping what they would have moved.
    if (!saved) file_->SetBusyWait({});
    return saved;
}

bool PrefStore::CommitWithin(std::chrono::steady_clock::duration wait) {
    if (!HasPending()) return true;
    if (!file_) {
        ClearPending();
        return true;
    }
    // Encoded afresh on each attempt, so a retry carries the newest values and not those of the
    // failed batch.
    EncodePending();
    std::string error;
    file_->SetBusyWait(wait);
    if (!file_->Append(batch_, error)) {
        // problem_ follows the latest error, but the log gets one line when failures begin and one
        // when they end, not one per frame.
        problem_ = "prefs: cannot save to " + path_ + " (" + error +
                   "); changes are kept and retried at the next commit";
        if (!failing_) log_.Write(problem_);
        failing_ = true;
        return false;
    }
    if (failing_) log_.Write("prefs: saving to " + path_ + " works again");
    failing_ = false;
    problem_.clear();
    // Only now is it right to forget the changes: doing it before the append would lose them on
    // failure.
    ClearPending();
    // Tells Maintain that the journal has something to fold.
    unfolded_ = true;
    return true;
}

// Works like Codec::Encode, but straight from the slots, without building a Record and copying a
// key for each change. The room added up here must cover what the second loop writes.
void PrefStore::EncodePending() {
    size_t room = Codec::kHeaderRoom + (pendingClear_ ? Codec::RecordRoom(0, 0) : 0);
    for (const Map::value_type* entry : dirty_) {
        const auto* text = std::get_if<std::string>(&entry->second.value);
        room += Codec::RecordRoom(entry->first.size(), text ? text->size() : 0);
    }
    batch_.resize(room);
    char* out = Codec::WriteHeader(batch_.data());
    // The clear goes first, so replaying the batch empties the store before it applies the changes
    // made since.
    if (pendingClear_) out = Codec::WriteRecord(out, Codec::kClear, {}, 0, {}, {});
    // A view is enough here, because the keys stay put in the map while the batch is written.
    std::string_view previous;
    for (const Map::value_type* entry : dirty_) {
        const Slot& slot = entry->second;
        const int* i = std::get_if<int>(&slot.value);
        const float* f = std::get_if<float>(&slot.value);
        const std::string* text = std::get_if<std::string>(&slot.value);
        // present is tested first: a deleted slot holds int 0 and would otherwise be written as a
        // real value.
        const Codec::Tag tag = !slot.present ? Codec::kDelete
                               : i           ? Codec::kInt
                               : f           ? Codec::kFloat
                                             : Codec::kString;
        const uint32_t bits = i ? std::bit_cast<uint32_t>(*i) : f ? std::bit_cast<uint32_t>(*f) : 0;
        out = Codec::WriteRecord(out, tag, entry->first, bits,
                                 text ? std::string_view(*text) : std::string_view(), previous);
        previous = entry->first;
    }
    batch_.resize(static_cast<size_t>(out - batch_.data()));
}

bool PrefStore::MaintainIdleFrame() {
    return Maintain(kIdleFrameFoldMs);
}

bool PrefStore::MaintainAfterLoad() {
    return Maintain(kSceneLoadFoldMs);
}

// Folds until the journal is done, a step fails or the budget would be overrun. True means nothing
// is left to fold.
bool PrefStore::Maintain(double budgetMs) {
    if (!file_) return true;
    // NaN would make the clamp and the cast below undefined. A budget of zero still gets one step,
    // since the time is checked after it.
    if (std::isnan(budgetMs) || budgetMs < 0) budgetMs = 0;
    bool done = !unfolded_;
    if (!done) {
        // The idle budget of 0.3 ms asks for 30 changes and is raised to 64; the scene-load budget
        // of 50 ms asks for 5000 and is cut to 4096.
        const size_t stepOps = static_cast<size_t>(std::clamp(budgetMs * kStepOpsPerMs,
                                                              static_cast<double>(kMinStepOps),
                                                              static_cast<double>(kMaxStepOps)));
        using Ms = std::chrono::duration<double, std::milli>;
        // The wait for another writer never exceeds the budget: 0.3 ms in an idle frame, 20 ms at
        // a scene load. While folding keeps failing there is no wait, so a held file costs no
        // frame time.
        const double waitMs = foldFailing_ ? 0.0 : std::min(budgetMs, Ms(kCommitBusyWait).count());
        file_->SetBusyWait(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(Ms(waitMs)));
        const double start = clock_();
        const double deadline = start + budgetMs;
        double stepStart = start;
        for (;;) {
            std::string error;
            PrefStoreFile::Fold fold = file_->FoldStep(stepOps, error);
            if (fold == PrefStoreFile::Fold::Failed) {
                if (!foldFailing_)
                    log_.Write("prefs: cannot fold the journal of " + path_ + " (" + error +
                               "); committed frames stay in it and are folded later");
                foldFailing_ = true;
                // unfolded_ stays set, so the next call tries again; the checkpoint is skipped
                // too.
                return false;
            }
            if (foldFailing_) log_.Write("prefs: folding the journal of " + path_ + " works again");
            foldFailing_ = false;
            if (fold == PrefStoreFile::Fold::Done) {
                unfolded_ = false;
                done = true;
                break;
            }
            const double now = clock_();
            // Assumes the next step takes as long as the last. With a budget of 50 ms and steps of
            // 20 ms, it goes on at 20 (40 fits) and stops at 40 (60 does not).
            if (now + (now - stepStart) > deadline) break;
            stepStart = now;
        }
    }
    // Does not depend on the fold being finished: a scene load that ran out of time can still
    // checkpoint a large log, while an idle frame's budget is too small to get here.
    if (budgetMs >= kCheckpointBudgetMs && file_->LogBytes() >= kCheckpointLogBytes)
        file_->Checkpoint();
    return done;
}

}  // namespace vx
