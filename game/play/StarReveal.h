#pragma once
#include <memory>
#include <vector>

#include "platform/core/Core.h"

namespace vx {

class AudioClip;

// The stars of the result screens: a second after the screen opens, each earned star drops in
// from 4.5 times its size with its sound (stars 1 and 3 also turn in), and its burst follows.
class StarReveal {
  public:
    struct Stars {
        std::vector<Ref<GameObject>> stars;
        std::vector<Ref<GameObject>> particles;
        std::shared_ptr<AudioClip> sound;
        Vector3 soundAt;
    };

    static void HideAll(const std::vector<Ref<GameObject>>& stars);
    // Runs as a timed sequence of the screen; `earned` stars of the three are shown.
    static Routine Play(Stars stars, int earned);

    static constexpr double kFirstDelay = 1.0;
    static constexpr float kDropTime = 0.4f;
    static constexpr double kBurstDelay = 0.2;
    static constexpr double kNextDelay = 0.4;
    static constexpr float kDropScale = 4.5f;

  private:
    static void Drop(GameObject* star, int k);
};

}  // namespace vx
