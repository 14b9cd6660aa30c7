#pragma once
#include <string>

#include "platform/core/Core.h"

namespace vx {

class AudioSource;
class Text;

// Types its text element's text letter by letter; on the intro card it reveals the continue
// button once the whole text is shown.
class TextTyper : public Component {
  public:
    Ref<AudioSource> typingSnd;
    float letterPause = 0.2f;
    std::string message;
    Ref<Text> textComp;
    Ref<GameObject> ContinueGameBtn;

    void Start() override;
    Routine TypeText();
};

}  // namespace vx
