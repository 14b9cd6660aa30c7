#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"

namespace vx {

class Tween;

// Advances every tween once a frame, after the timed sequences, in creation order.
class TweenSystem : public EngineSystem {
  public:
    void Tweens(float deltaTime) override;

    void Add(Tween* tween);
    // Tweens neither completed nor stopped, paused ones included.
    size_t count() const;

  private:
    std::vector<Ref<Tween>> tweens_;
};

}  // namespace vx
