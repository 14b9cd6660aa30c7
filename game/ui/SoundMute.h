#pragma once
#include "platform/core/Core.h"

namespace vx {

class Text;

// The settings' sound-effects switch on "soundKey" (0 on, 1 off), showing one object per state.
class SoundMute : public Component {
  public:
    Ref<Text> soundOnTxt;   // not used
    Ref<Text> SoundOffTxt;  // not used
    Ref<GameObject> soundOn;
    Ref<GameObject> soundOff;

    void Start() override;
    void SoundCheck();
};

}  // namespace vx
