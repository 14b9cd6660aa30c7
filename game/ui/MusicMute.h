#pragma once
#include <string>

#include "platform/core/Core.h"

namespace vx {

class Text;

// The settings' music switch on "musicKey" (0 on, 1 off): shows one object per state and stops
// or restarts the music of the scene it is in.
class MusicMute : public Component {
  public:
    Ref<Text> musicOnTxt;   // not used
    Ref<Text> musicOffTxt;  // not used
    Ref<GameObject> musicOn;
    Ref<GameObject> musicOff;

    void Start() override;
    void MusicCheck();

    // "Level0" to "Level19", "TutorialHelp1" and "TutorialHelp2": scenes whose music is the
    // three level sounds.
    static bool IsLevelMusicScene(const std::string& scene);

  private:
    void SetMusic(bool on);
};

}  // namespace vx
