/*
 * Keeps the current camera reachable through the static instance from Awake to OnDestroy, and
 * looks up the preset that presetIndex names. StopFollowing here just counts its calls, and a
 * derived camera can override it.
 */
#include "game/weapons/ActionCamera.h"

namespace vx {

void ActionCamera::Awake() {
    instance = this;
}

void ActionCamera::OnDestroy() {
    // Another camera may have registered itself in the meantime; its entry must survive the end of
    // this one.
    if (instance.get() == this) instance = nullptr;
}

ActionPreset* ActionCamera::CurrentPreset() const {
    if (presetIndex < 0 || presetIndex >= static_cast<int>(presets.size())) return nullptr;
    return presets[static_cast<size_t>(presetIndex)].get();
}

void ActionCamera::StopFollowing() {
    stopFollowingCount += 1;
}

VX_REFLECT(ActionCamera) {
    t.Field("presets", &ActionCamera::presets);
    t.Field("presetIndex", &ActionCamera::presetIndex);
    t.Field("stopFollowingCount", &ActionCamera::stopFollowingCount);
    t.Method("StopFollowing", &ActionCamera::StopFollowing);
    t.Static("instance", &ActionCamera::instance);
}

}  // namespace vx
