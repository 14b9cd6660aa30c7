/*
 * Runs delayed method calls and coroutine sequences against the engine's clocks. Both live in maps
 * keyed by id, while heaps and lists hold only ids, so cancelling removes the map entry and a
 * leftover id is skipped when its turn comes. A sequence queues itself: resuming it reaches a
 * co_await, which calls back into ScheduleWait before Resume returns. The shared counter
 * nextOrder_ tells entries queued during a pass from those queued before it. Components keep lists
 * of their own ids, which must be kept in step with the maps.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TimedHeap.h"

namespace vx {

// ---------------------------------------------------------------- scheduled calls

uint64_t Scheduler::ScheduleInvoke(Component* c, const std::string& method, double delay,
                                   double period, bool repeating) {
    // The method is looked up once, here, and the record keeps the result. An unknown name queues
    // nothing and returns 0.
    const MethodInfo* m = c->type().FindMethod(method);
    if (!m) {
        engine_.log().Write("Trying to Invoke method: " + c->typeName() + "." + method +
                            " couldn't be called.");
        return 0;
    }
    if (repeating && period <= 0) {
        engine_.log().Write("InvokeRepeating " + c->typeName() + "." + method +
                            ": the period must be positive; called once.");
        repeating = false;
    }
    const uint64_t id = engine_.NewId();
    invokes_.emplace(id, InvokeRecord{c, c->anchor(), m, method, period, repeating});
    c->invokes_.push_back(id);
    // A negative delay counts as zero. Even then, a call scheduled from inside RunInvokes waits
    // for the next pass, because its order number is past that pass's limit.
    HeapPush(invokeHeap_, TimedEntry{engine_.time_ + std::max(0.0, delay), nextOrder_++, id});
    return id;
}

// The heap entry stays behind and RunInvokes drops it when it finds no record. Ids whose record is
// already gone are cleared from the component's list on the way.
void Scheduler::CancelInvoke(Component* c, const std::string* method) {
    auto& ids = c->invokes_;
    for (auto it = ids.begin(); it != ids.end();) {
        auto rec = invokes_.find(*it);
        if (rec == invokes_.end() || !method || rec->second.name == *method) {
            if (rec != invokes_.end()) invokes_.erase(rec);
            it = ids.erase(it);
        } else {
            ++it;
        }
    }
}

bool Scheduler::IsInvoking(const Component* c, const std::string* method) const {
    for (uint64_t id : c->invokes_) {
        auto rec = invokes_.find(id);
        if (rec != invokes_.end() && (!method || rec->second.name == *method)) return true;
    }
    return false;
}

void Scheduler::RunInvokes() {
    // Entries made during this pass (new calls, repeats) wait for the next frame, so a call runs
    // at most once a frame; they are set aside, not left at the front, or a fast repeat would
    // hold back every call due after it.
    const uint64_t orderLimit = nextOrder_;
    heldBack_.clear();
    // The tolerance lets a call run this frame when its due time lies only a hair past the clock.
    while (!invokeHeap_.empty() && invokeHeap_.front().due <= engine_.time_ + kTimeEpsilon) {
        TimedEntry e = HeapPop(invokeHeap_);
        // If the pass began with nextOrder_ at 8, an entry numbered 7 runs, and the repeat it
        // queues as 8 is set aside.
        if (e.order >= orderLimit) {
            heldBack_.push_back(e);
            continue;
        }
        auto it = invokes_.find(e.id);
        if (it == invokes_.end()) continue;  // cancelled
        // The record shares the anchor, so this test works after the component is gone. It must
        // come before the component pointer is used.
        if (!it->second.anchor->target) {
            invokes_.erase(it);
            continue;
        }
        Component* c = it->second.component;
        const MethodInfo* m = it->second.method;
        if (it->second.repeating) {
            // Counted from the due time, not from now, so lateness does not add up: due at 1.0
            // with period 0.5 and run at 1.1, the next call is due at 1.5, not 1.6. After a long
            // frame the missed repeats catch up one per pass.
            HeapPush(invokeHeap_, TimedEntry{e.due + it->second.period, nextOrder_++, e.id});
        } else {
            // Removed before the call, so the method sees itself as no longer pending and may
            // schedule itself again. For a repeat, the record stays and the method can cancel it.
            invokes_.erase(it);
            auto& ids = c->invokes_;
            ids.erase(std::remove(ids.begin(), ids.end(), e.id), ids.end());
        }
        m->call(*c, Arg{});
    }
    for (const TimedEntry& e : heldBack_) HeapPush(invokeHeap_, e);
}

// ---------------------------------------------------------------- timed sequences

SequenceHandle Scheduler::StartSequence(Component* c, Routine routine, const std::string& name) {
    if (!routine.handle()) return {};
    if (!c->gameObject()->live() || !c->gameObject()->activeInHierarchy()) {
        engine_.log().Write("Coroutine " + name + " couldn't be started because the game object '" +
                            c->gameObject()->name + "' is inactive!");
        return {};
    }
    auto seq = std::make_unique<Sequence>();
    Sequence* s = seq.get();
    s->id = engine_.NewId();
    s->scheduler = this;
    s->owner = c;
    s->name = name;
    s->root = std::move(routine);
    s->root.handle().promise().seq = s;
    s->current = s->root.handle();
    c->sequences_.push_back(s->id);
    sequences_.emplace(s->id, std::move(seq));
    // Copied first, since a body that ends without waiting has its Sequence freed inside Resume.
    const uint64_t id = s->id;
    Resume(s);  // runs to its first wait, as engines do
    return SequenceHandle{id};
}

// On entry wakeAt holds a length, and it leaves as a point in time: a wait of 2 begun at time 5
// becomes 7. Negative lengths count as zero. Frame and Until waits note the current frame instead,
// so that they can't be met within it.
void Scheduler::ScheduleWait(Sequence* s) {
    switch (s->wait) {
        case Sequence::Wait::Seconds:
            s->wakeAt = engine_.time_ + std::max(0.0, s->wakeAt);
            HeapPush(seqTimeHeap_, TimedEntry{s->wakeAt, nextOrder_++, s->id});
            break;
        case Sequence::Wait::RealSeconds:
            s->wakeAt = engine_.unscaledTime() + std::max(0.0, s->wakeAt);
            HeapPush(seqRealHeap_, TimedEntry{s->wakeAt, nextOrder_++, s->id});
            break;
        case Sequence::Wait::Frame:
            s->waitFrame = engine_.frameCount();
            seqFrame_.push_back(s->id);
            break;
        case Sequence::Wait::Until:
            s->waitFrame = engine_.frameCount();
            seqUntil_.push_back(s->id);
            break;
        case Sequence::Wait::None:
            break;
    }
}

// While running is set, FinishSequence only marks the sequence, so s is still valid after the
// coroutine returns control. Once this method returns, s may be freed and callers must not use it.
void Scheduler::Resume(Sequence* s) {
    s->wait = Sequence::Wait::None;
    s->running = true;
    s->current.resume();
    s->running = false;
    if (s->finished || s->stopped) FinishSequence(s->id);
}

void Scheduler::FinishSequence(uint64_t id) {
    auto it = sequences_.find(id);
    if (it == sequences_.end()) return;
    Sequence* s = it->second.get();
    if (s->running) {
        s->stopped = true;  // ends when it next suspends
        return;
    }
    if (Component* c = s->owner) {
        auto& ids = c->sequences_;
        ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    }
    // Taken out of the map before the frames are destroyed, so if a destructor in the body calls
    // back into the scheduler, this id is no longer found.
    auto seq = std::move(it->second);
    sequences_.erase(it);
    seq->root = Routine();  // destroys the frames, nested ones included
}

void Scheduler::StopSequences(Component* c, const std::string* name) {
    // A copy, because FinishSequence erases ids from the component's own list.
    std::vector<uint64_t> ids = c->sequences_;
    for (uint64_t id : ids) {
        auto it = sequences_.find(id);
        if (it == sequences_.end()) continue;
        if (!name || it->second->name == *name) {
            it->second->stopped = true;
            FinishSequence(id);
        }
    }
}

void Scheduler::StopSequence(uint64_t id) {
    auto it = sequences_.find(id);
    if (it == sequences_.end()) return;
    it->second->stopped = true;
    FinishSequence(id);
}

// A sequence that stopped itself but has not yet suspended no longer counts as running.
bool Scheduler::IsSequenceRunning(const Component* c, const std::string& name) const {
    for (uint64_t id : c->sequences_) {
        auto it = sequences_.find(id);
        if (it != sequences_.end() && !it->second->stopped && it->second->name == name) return true;
    }
    return false;
}

void Scheduler::RunSequences() {
    // One limit serves both heaps, so a sequence woken from a scaled wait that then begins a
    // real-time wait is not resumed twice in this pass.
    const uint64_t orderLimit = nextOrder_;
    auto resumeIf = [&](uint64_t id, Sequence::Wait expected) {
        auto it = sequences_.find(id);
        if (it == sequences_.end()) return;
        Sequence* s = it->second.get();
        if (s->stopped || s->wait != expected) return;
        Resume(s);
    };
    // As with scheduled calls, waits begun during this pass are held back to the next frame.
    auto drain = [&](std::vector<TimedEntry>& heap, double now, Sequence::Wait kind) {
        heldBack_.clear();
        while (!heap.empty() && heap.front().due <= now + kTimeEpsilon) {
            TimedEntry e = HeapPop(heap);
            if (e.order >= orderLimit)
                heldBack_.push_back(e);
            else
                resumeIf(e.id, kind);
        }
        for (const TimedEntry& e : heldBack_) HeapPush(heap, e);
    };
    drain(seqTimeHeap_, engine_.time_, Sequence::Wait::Seconds);
    drain(seqRealHeap_, engine_.unscaledTime(), Sequence::Wait::RealSeconds);
    // The waiting lists swap with a kept scratch list, so a steady frame allocates nothing.
    if (!seqFrame_.empty()) {
        std::vector<uint64_t>& waiting = waitScratch_;
        waiting.clear();
        // Resumed sequences append to seqFrame_ again, so the loop must walk a separate list.
        waiting.swap(seqFrame_);
        for (uint64_t id : waiting) {
            auto it = sequences_.find(id);
            if (it == sequences_.end()) continue;
            if (it->second->waitFrame >= engine_.frameCount()) {
                seqFrame_.push_back(id);  // asked this frame: next frame
                continue;
            }
            resumeIf(id, Sequence::Wait::Frame);
        }
    }
    if (!seqUntil_.empty()) {
        std::vector<uint64_t>& waiting = waitScratch_;
        waiting.clear();
        waiting.swap(seqUntil_);
        for (uint64_t id : waiting) {
            auto it = sequences_.find(id);
            if (it == sequences_.end()) continue;
            Sequence* s = it->second.get();
            if (s->stopped || s->wait != Sequence::Wait::Until) continue;
            // The predicate is first tested a frame after the wait began: asked in frame 10, it is
            // tested in 11 even if it was true at once. While it is false, the id goes back on the
            // list for the next frame.
            if (s->waitFrame >= engine_.frameCount() || !s->predicate()) {
                seqUntil_.push_back(id);
                continue;
            }
            Resume(s);
        }
    }
}

// The components' id lists are not touched, so the owners are not needed here.
void Scheduler::DropSequences() {
    for (auto& [id, s] : sequences_) s->root = Routine();
    sequences_.clear();
}

}  // namespace vx
