#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/Object.h"

namespace vx {

// Answers of services that arrive on a later frame (a video's outcome, a sign-in). An answer
// for an object that has gone by then is dropped, so no callback reaches a destroyed component.
class DeferredCalls {
  public:
    // Runs `call` in the Poll `frames` frames from now (at least the next one), unless `owner`
    // (when not null) has been destroyed by then. `settle` runs at that time in any case: the
    // service's own bookkeeping.
    void After(int frames, Object* owner, std::function<void()> call,
               std::function<void()> settle = {});
    // Once per frame: counts down and runs what is due, in the order it was asked for. Calls
    // added by a running call wait for a later frame.
    void Poll();
    size_t pending() const { return calls_.size(); }
    void Clear() { calls_.clear(); }

  private:
    struct Call {
        int framesLeft;
        bool owned;
        Ref<Object> owner;
        std::function<void()> call;
        std::function<void()> settle;
    };
    std::vector<Call> calls_;
};

}  // namespace vx
