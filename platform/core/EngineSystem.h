#pragma once
#include <cstddef>
#include <memory>
#include <typeindex>
#include <vector>

namespace vx {

class Engine;
class GameObject;

// The hooks a system can fill, in the order the frame runs them; the engine's own passes
// (FixedUpdate, Start and Update, scheduled calls and sequences, LateUpdate, the end of frame)
// sit between them, as Engine::StepWith lists.
enum class FrameHook {
    Input,            // the frame's touches, keys, mouse and scripted input are read
    Playback,         // audio advances on real time, before any handler can start a sound
    Presses,          // presses go to widgets: button handlers run here
    BeforeFixedStep,  // each fixed step, before its FixedUpdate handlers
    FixedStep,        // each fixed step, after FixedUpdate: the physics step and its notices
    Tweens,           // after scheduled calls and timed sequences: tweens and fades
    Animate,          // animation evaluation, before LateUpdate
    Render,           // desktop only
    EndFrame,         // after destruction and scene changes
};
inline constexpr size_t kFrameHookCount = static_cast<size_t>(FrameHook::EndFrame) + 1;

// A platform module that takes part in the frame (physics, animation, tweens, input...). A
// system runs in the hooks its row of the systems table names (platform/systems/FrameSystems.cpp),
// and only those.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void Input() {}
    virtual void Playback() {}
    virtual void Presses() {}
    virtual void BeforeFixedStep(float) {}
    virtual void FixedStep(float) {}
    virtual void Tweens(float) {}
    virtual void Animate(float) {}
    virtual void Render() {}
    virtual void EndFrame() {}
    // Every system hears of every object destroyed.
    virtual void OnObjectDestroyed(GameObject*) {}
    // ... and of every live object given a new parent (or none).
    virtual void OnObjectReparented(GameObject*) {}

  protected:
    friend class Engine;
    Engine* engine_ = nullptr;
};

// A row of the systems table: how to make the system and the hooks it fills.
struct SystemSlot {
    std::type_index type;
    std::unique_ptr<EngineSystem> (*make)();
    std::vector<FrameHook> hooks;
};

template <class S>
SystemSlot SlotOf(std::vector<FrameHook> hooks) {
    return {typeid(S), [] { return std::unique_ptr<EngineSystem>(new S()); }, std::move(hooks)};
}

}  // namespace vx
