/*
 * Counts waiting calls down once per Poll and runs those that reach zero, so a delay of 0 or 1
 * means the next Poll.
 */
#include "platform/services/DeferredCalls.h"

#include <algorithm>

namespace vx {

void DeferredCalls::After(int frames, Object* owner, std::function<void()> call,
                          std::function<void()> settle) {
    calls_.push_back({std::max(frames, 1), owner != nullptr, Ref<Object>(owner), std::move(call),
                      std::move(settle)});
}

void DeferredCalls::Poll() {
    std::vector<Call> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    // Due calls have left calls_ already, so one that calls After cannot disturb this loop.
    for (auto& c : due) {
        if (c.settle) c.settle();
        if (c.call && (!c.owned || c.owner)) c.call();
    }
}

}  // namespace vx
