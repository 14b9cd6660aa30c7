#pragma once
#include <cstdint>
#include <string>

#include "platform/math/Vector3.h"

namespace vx {

// One playback request, as the audio system records it for tests and front-ends.
struct AudioEvent {
    uint64_t frame = 0;
    std::string kind;    // "play", "oneShot", "stop", "atPoint"
    std::string clip;    // clip name
    std::string source;  // object path of the source; empty for "atPoint"
    float volume = 1;    // as heard: 0 while the source is muted
    Vector3 position;    // "atPoint" only
};

}  // namespace vx
