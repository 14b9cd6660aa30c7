#pragma once
#include <string>

namespace vx {

// The playback of one clip inside an Animation clip player.
struct AnimationState {
    std::string name;
    float length = 1;
    bool loop = false;
    float time = 0;  // seconds into the clip
    float speed = 1;
    float weight = 0;
    bool enabled = false;  // playing, fading out included
    float fadeRate = 0;    // weight change per second while cross-fading

    float normalizedTime() const { return length > 0 ? time / length : 0; }
    // Advances time and fades. A non-looping clip stops and rewinds at its end, and a clip that
    // fades out to weight 0 stops.
    void Advance(float deltaTime);
    void Stop();
};

}  // namespace vx
