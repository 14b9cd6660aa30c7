#pragma once
#include <memory>
#include <vector>

#include "platform/core/Core.h"

namespace vx {

class AudioClip;

// The screen after the two tutorial levels: three stars, a closing text that says what comes
// next, and the way on.
class TutorialComplete : public Component {
  public:
    Ref<GameObject> tutorialPage;
    Ref<GameObject> tutorial1Text, tutorial2Text;
    std::vector<Ref<GameObject>> stars;
    std::vector<Ref<GameObject>> particles;
    std::shared_ptr<AudioClip> starSound;
    int starsAchieved = 0;

    void Start() override;
    void OnNext();
    void LoadOnNext();
    void FadeOutBg();

    static constexpr int kStars = 3;
    static constexpr float kNextDelay = 0.3f;
};

}  // namespace vx
