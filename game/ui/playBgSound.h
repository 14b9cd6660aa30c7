#pragma once
#include <memory>

#include "platform/core/Core.h"

namespace vx {

class AudioClip;
class AudioSource;

// Background music of its own: adds a looping source when created and picks one of two clips
// when the scene starts ("PlaybgSound" 1 picks b, 0 picks a). Nothing plays while music is
// switched off ("musicKey" not 0).
class playBgSound : public Component {
  public:
    Ref<AudioSource> bg;
    std::shared_ptr<AudioClip> a;
    std::shared_ptr<AudioClip> b;
    float vol = 1;

    void Awake() override;
    void Start() override;

  private:
    void PlayLooped(const std::shared_ptr<AudioClip>& clip);
};

}  // namespace vx
