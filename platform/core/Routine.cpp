#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Sequence.h"

namespace vx {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // A stopped or failed sequence does not go back into its outer routine.
    if (p.parent && !(p.seq && p.seq->stopped)) {
        if (p.seq) p.seq->current = p.parent;
        return p.parent;
    }
    if (p.seq) p.seq->finished = true;
    return std::noop_coroutine();
}

void Routine::WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    if (seq) seq->SetWait(kind, seconds, std::move(predicate));
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.promise();
    c.seq = parent.promise().seq;
    c.parent = parent;
    if (c.seq) c.seq->current = child;
    return child;
}

Routine::NestedAwaiter Routine::promise_type::await_transform(Routine&& r) {
    return NestedAwaiter{r.handle()};
}
Routine::NestedAwaiter Routine::promise_type::await_transform(Routine& r) {
    return NestedAwaiter{r.handle()};
}

void Routine::promise_type::unhandled_exception() noexcept {
    // Game logic does not throw; a stray exception ends the sequence with a log line.
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (Engine* e = Engine::CurrentOrNull())
        e->log().Write("Timed sequence " + (seq ? seq->name : std::string()) + " failed: " + what);
    if (seq) seq->stopped = true;
}

}  // namespace vx
