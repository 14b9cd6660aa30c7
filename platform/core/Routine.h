/*
 * Wraps a C++20 coroutine so that a sequence body can pause with co_await and be continued later.
 * Routine owns the coroutine frame, and its promise holds the Sequence it runs in and the routine
 * that awaited it. Each await_transform overload turns an awaited value into an awaiter: the timed
 * ones hand their terms to the Sequence, the nested one passes control to the child. The Sequence
 * pointer must be set before the first resume, since the awaiters copy it from the promise.
 */
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace vx {

class Sequence;

// Awaitables for timed sequences.
struct WaitSeconds {
    double seconds;  // scaled game time
};
struct WaitRealSeconds {
    double seconds;  // unscaled time
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
};

// A timed sequence body: a coroutine that the engine resumes between frames.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Ending suspends rather than frees the frame, so done() stays readable and the owning Routine
    // destroys it.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct WaitAwaiter {
        Sequence* seq;
        int kind;
        double seconds;
        std::function<bool()> predicate;
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) noexcept;
        void await_resume() noexcept {}
    };

    // Awaiting a nested routine runs it inside the same sequence and resumes when it ends.
    struct NestedAwaiter {
        // Borrowed: the awaited Routine must outlive the wait.
        Handle child;
        // An empty or already ended child does not suspend the parent at all.
        bool await_ready() noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        Sequence* seq = nullptr;
        Handle parent;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        // Nothing of the body runs until the first resume, which leaves time to set seq.
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        // The second value is the kind that Sequence::SetWait switches on, so both places must
        // change together.
        WaitAwaiter await_transform(WaitSeconds w) { return {seq, 0, w.seconds, {}}; }
        WaitAwaiter await_transform(WaitRealSeconds w) { return {seq, 1, w.seconds, {}}; }
        WaitAwaiter await_transform(NextFrame) { return {seq, 2, 0, {}}; }
        WaitAwaiter await_transform(WaitUntil w) { return {seq, 3, 0, std::move(w.predicate)}; }
        NestedAwaiter await_transform(Routine&& r);
        NestedAwaiter await_transform(Routine& r);
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle handle() const { return h_; }
    bool done() const { return !h_ || h_.done(); }

  private:
    Handle h_;
};

}  // namespace vx
