#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"

namespace vx {

class Animation;
class Animator;
class AnimatorController;

// Advances every animator and clip player once a frame (the Animate hook, scaled frame time),
// in the order they were created, and keeps the run's loaded controller files.
class AnimationSystem : public EngineSystem {
  public:
    void Animate(float deltaTime) override;

    // A controller file under content/, loaded once per run. A missing or bad file logs its
    // ContentError once and reads as nullptr from then on.
    std::shared_ptr<const AnimatorController> Controller(const std::string& file);
    // Reads a controller file ahead of its first use, so that the frame an animator first wakes
    // in does not. A file that does not load is left to that use, which tells of it.
    void Preload(const std::string& file);

    void Add(Animator* animator);
    void Add(Animation* player);
    size_t animatorCount() const { return animators_.size(); }

  private:
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animation>> players_;
};

}  // namespace vx
