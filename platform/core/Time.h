/*
 * Forwards clock reads and the time scale write to Engine::Current() at the moment of the call; no
 * state is kept here, so the values follow whichever engine is current.
 */
#pragma once
#include "platform/core/Engine.h"

namespace vx {

// Engine-style static reads of the current run's clock.
struct Time {
    static float deltaTime() { return Engine::Current().deltaTime(); }
    static float unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
    // A float carries about seven digits: from 16384 on, neighbouring values lie about 0.002
    // apart.
    static float time() { return static_cast<float>(Engine::Current().time()); }
    static float unscaledTime() { return static_cast<float>(Engine::Current().unscaledTime()); }
    static float timeScale() { return Engine::Current().timeScale(); }
    static void SetTimeScale(float s) { Engine::Current().SetTimeScale(s); }
    static float fixedDeltaTime() { return Engine::Current().fixedDeltaTime(); }
    static int frameCount() { return static_cast<int>(Engine::Current().frameCount()); }
    static float realtimeSinceStartup() {
        return static_cast<float>(Engine::Current().realtimeSinceStartup());
    }
};

}  // namespace vx
