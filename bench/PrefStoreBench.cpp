#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace {

using vx::bench::Clock;
using vx::bench::Microseconds;

// A file store on the local disk, as the game has it.
class BenchStore {
  public:
    explicit BenchStore(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() /
               ("vantorix-bench-" + std::to_string(getpid()) + "-" + name)) {
        std::filesystem::remove_all(dir_);
        store_ = vx::PrefStore::Open((dir_ / "prefs.db").string(), log_);
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    vx::PrefStore& operator*() { return *store_; }
    vx::PrefStore* operator->() { return store_.get(); }
    bool Ok() const { return store_->IsPersistent() && log_.Lines().empty(); }

  private:
    std::filesystem::path dir_;
    vx::Log log_;
    std::unique_ptr<vx::PrefStore> store_;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("progress.level" + std::to_string(i));
    return keys;
}

// A frame that changes 1,000 keys against one that changes a single key, timed in the same run so
// that the ratio compares like with like.
void BM_PrefStoreFrame1000VsFrame1(benchmark::State& state) {
    BenchStore store("ratio");
    if (!store.Ok()) {
        state.SkipWithError("no file store");
        return;
    }
    std::vector<std::string> keys = Keys(1000);
    for (const std::string& k : keys) store->SetInt(k, 0);
    store->Commit();

    Clock::duration many{}, one{};
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        auto t0 = Clock::now();
        for (const std::string& k : keys) store->SetInt(k, frame);
        bool a = store->Commit();
        auto t1 = Clock::now();
        store->SetInt(keys[0], -frame);
        bool b = store->Commit();
        auto t2 = Clock::now();
        if (!a || !b) {
            state.SkipWithError("commit failed");
            return;
        }
        many += t1 - t0;
        one += t2 - t1;
        // The idle frames between busy ones fold the journal; untimed, and it keeps the file from
        // growing over the run.
        store->Maintain(1000.0);
    }
    double frames = static_cast<double>(frame);
    state.counters["frame1000_us"] = Microseconds(many) / frames;
    state.counters["frame1_us"] = Microseconds(one) / frames;
    state.counters["ratio_1000_vs_1"] = Microseconds(many) / Microseconds(one);
}
BENCHMARK(BM_PrefStoreFrame1000VsFrame1)->Unit(benchmark::kMicrosecond);

// The slowest single Commit over a long session of busy frames (nothing folded, no checkpoint:
// the journal and the log just grow), then the idle frames that fold that backlog with the
// engine's small budget.
void BM_PrefStoreWorstCommit(benchmark::State& state) {
    constexpr int kFrames = 20000;
    constexpr int kWritesPerFrame = 50;
    std::vector<std::string> keys = Keys(2000);
    for (auto _ : state) {
        BenchStore store("worst");
        if (!store.Ok()) {
            state.SkipWithError("no file store");
            return;
        }
        std::vector<double> commits;
        commits.reserve(kFrames);
        for (int frame = 1; frame <= kFrames; ++frame) {
            for (int j = 0; j < kWritesPerFrame; ++j)
                store->SetInt(
                    keys[(static_cast<size_t>(frame) * kWritesPerFrame + j) % keys.size()], frame);
            auto t0 = Clock::now();
            bool ok = store->Commit();
            commits.push_back(Microseconds(Clock::now() - t0));
            if (!ok) {
                state.SkipWithError("commit failed");
                return;
            }
        }
        std::vector<double> folds;
        for (bool done = false; !done;) {
            auto t0 = Clock::now();
            done = store->MaintainIdleFrame();
            folds.push_back(Microseconds(Clock::now() - t0));
            if (folds.size() > 10u * kFrames) {
                state.SkipWithError("folding does not finish");
                return;
            }
        }
        auto report = [&](std::vector<double>& times, const std::string& name) {
            std::sort(times.begin(), times.end());
            double sum = 0;
            for (double t : times) sum += t;
            state.counters["max_" + name + "_ms"] = times.back() / 1000.0;
            state.counters["p999_" + name + "_ms"] = times[times.size() * 999 / 1000] / 1000.0;
            state.counters["mean_" + name + "_us"] = sum / static_cast<double>(times.size());
            state.counters[name + "s_over_1ms"] = static_cast<double>(
                times.end() - std::upper_bound(times.begin(), times.end(), 1000.0));
        };
        report(commits, "commit");
        state.counters["idle_frames_to_fold"] = static_cast<double>(folds.size());
        report(folds, "maintain");
    }
}
BENCHMARK(BM_PrefStoreWorstCommit)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
