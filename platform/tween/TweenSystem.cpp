/*
 * Steps the registered tweens in the order they were added, then drops those that are gone or
 * finished.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"

namespace vx {

void TweenSystem::Add(Tween* tween) {
    if (tween) tweens_.emplace_back(tween);
}

size_t TweenSystem::count() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& r) {
        const Tween* t = r.get();
        return t && !t->finished();
    }));
}

void TweenSystem::Tweens(float deltaTime) {
    const uint64_t frame = engine_->frameCount();
    // By index and by copy: completion calls may add tweens, which moves the vector.
    const size_t n = tweens_.size();
    // n is fixed before the loop, so tweens added by a callback wait for the next call.
    for (size_t i = 0; i < n; ++i) {
        const Ref<Tween> ref = tweens_[i];
        if (Tween* t = ref.get()) t->Tick(frame, deltaTime);
    }
    // Erased only after the loop, so that indices stay valid while callbacks stop tweens.
    std::erase_if(tweens_, [](const Ref<Tween>& r) {
        const Tween* t = r.get();
        return !t || t->finished();
    });
}

}  // namespace vx
