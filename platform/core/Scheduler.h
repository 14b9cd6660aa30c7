#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace vx {

class Engine;
struct Anchor;
struct MethodInfo;

// The scheduled calls and timed sequences of one engine. Calls run on scaled time and are
// dropped with their object; sequences are coroutines resumed when what they wait for comes.
// Each frame runs the due calls, then the due sequences; what either starts waits a frame.
class Scheduler {
  public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    uint64_t ScheduleInvoke(Component* c, const std::string& method, double delay, double period,
                            bool repeating);
    // Every call of the component when `method` is null.
    void CancelInvoke(Component* c, const std::string* method);
    bool IsInvoking(const Component* c, const std::string* method) const;

    SequenceHandle StartSequence(Component* c, Routine routine, const std::string& name);
    // Every sequence of the component when `name` is null.
    void StopSequences(Component* c, const std::string* name);
    void StopSequence(uint64_t id);
    bool IsSequenceRunning(const Component* c, const std::string& name) const;
    // Queues a sequence that has just suspended on what it now waits for.
    void ScheduleWait(Sequence* s);

    void RunInvokes();
    void RunSequences();
    // Quitting: the frames of sequences still alive go without being resumed.
    void DropSequences();

  private:
    struct InvokeRecord {
        Component* component;
        std::shared_ptr<Anchor> anchor;
        const MethodInfo* method;
        std::string name;
        double period;
        bool repeating;
    };
    struct TimedEntry {
        double due;
        uint64_t order;
        uint64_t id;
        bool operator>(const TimedEntry& o) const {
            return due != o.due ? due > o.due : order > o.order;
        }
    };

    void Resume(Sequence* s);
    void FinishSequence(uint64_t id);

    Engine& engine_;
    uint64_t nextOrder_ = 1;
    std::unordered_map<uint64_t, InvokeRecord> invokes_;
    std::vector<TimedEntry> invokeHeap_;
    std::unordered_map<uint64_t, std::unique_ptr<Sequence>> sequences_;
    std::vector<TimedEntry> seqTimeHeap_, seqRealHeap_;
    std::vector<TimedEntry> heldBack_;  // scratch of the timed passes
    std::vector<uint64_t> seqFrame_, seqUntil_, waitScratch_;
};

}  // namespace vx
