#pragma once
#include "platform/core/Component.h"

namespace vx {

// Marks the object that hears the scene (normally the main camera). The class-wide volume and
// pause are kept for the desktop build's mixer; headless runs only record requests.
class AudioListener : public Component {
  public:
    static float volume;
    static bool pause;
};

}  // namespace vx
