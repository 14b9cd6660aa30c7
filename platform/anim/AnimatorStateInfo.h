#pragma once
#include <string>

namespace vx {

// A snapshot of an animator's current state on one layer.
struct AnimatorStateInfo {
    std::string name;  // empty when the animator has no controller
    // Time in the state divided by its length. It keeps growing past 1 for looping and
    // non-looping states alike: the whole part counts loops, the fraction is the progress.
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    bool loop = false;

    // Takes the state's own name or the layer-qualified "Base Layer.name".
    bool IsName(const std::string& stateName) const;
};

}  // namespace vx
