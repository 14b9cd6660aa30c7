#pragma once
#include <vector>

#include "game/weapons/ActionPreset.h"
#include "platform/core/Core.h"

namespace vx {

// A scene's optional bullet-time action camera. Shots look for it through `instance`; without
// one they keep their own look-ahead lengths and send no notices.
class ActionCamera : public Component {
  public:
    static inline Ref<ActionCamera> instance;
    std::vector<Ref<ActionPreset>> presets;
    int presetIndex = 0;
    int stopFollowingCount = 0;

    void Awake() override;
    void OnDestroy() override;

    // presets[presetIndex], or nullptr when the index names none.
    ActionPreset* CurrentPreset() const;
    // A shot's last target was reached: the camera lets go of the object it follows.
    virtual void StopFollowing();
};

}  // namespace vx
