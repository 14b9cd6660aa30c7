#pragma once

namespace vx {

class Engine;
class GameObject;

// A platform module that takes part in the frame (physics, animation, tweens, input...).
// Systems are created with each Engine, in ascending order; hooks run in that order.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}            // input, web polling
    virtual void BeforeFixedStep(float) {}  // before FixedUpdate handlers
    virtual void FixedStep(float) {}        // the physics step and its notices
    virtual void AfterSequences(float) {}   // tweens
    virtual void Animate(float) {}          // animation evaluation
    virtual void Render() {}                // desktop only
    virtual void EndFrame() {}              // after destruction and scene changes
    virtual void OnObjectDestroyed(GameObject*) {}

  protected:
    friend class Engine;
    Engine* engine_ = nullptr;
};

}  // namespace vx
