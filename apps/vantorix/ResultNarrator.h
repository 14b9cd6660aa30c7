#pragma once
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace vx {

class GameObject;
class LevelComplete;
class LevelFailed;
class NarratorVoice;
class Text;
class TutorialComplete;

// The screens that end a level as the player reads them: the level-complete screen's results,
// coins, stars and medal, the level-failed screen's texts and hint, the tutorial's completion
// screen, each star as it drops in, and the coin balance when it changes.
class ResultNarrator {
  public:
    explicit ResultNarrator(NarratorVoice& voice);

    void Poll();

  private:
    void Begin(LevelComplete& lc);
    void Begin(LevelFailed& lf);
    void Begin(TutorialComplete& tc);
    void NarrateStars();
    void NarrateBalance();
    void NarrateHint();
    // The texts of `slots` that show something, quoted, in order.
    static std::string Shown(const std::vector<const Ref<Text>*>& slots);

    NarratorVoice& voice_;
    Ref<Object> screen_;
    std::vector<Ref<GameObject>> stars_;
    std::vector<bool> starShown_;
    Ref<Text> balance_;
    std::string balanceSeen_;
    Ref<Text> hint_;
    Ref<GameObject> hintPanel_;
    bool hintShown_ = false;
};

}  // namespace vx
