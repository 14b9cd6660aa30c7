/*
 * Defines the listener's two class-wide settings and registers them with defaults matching their
 * initial values.
 */
#include "platform/audio/AudioListener.h"

#include "platform/core/Core.h"

namespace vx {

float AudioListener::volume = 1;
bool AudioListener::pause = false;

VX_REFLECT(AudioListener) {
    t.Static("volume", &AudioListener::volume, 1.0f);
    t.Static("pause", &AudioListener::pause, false);
}

}  // namespace vx
