#pragma once
#include "platform/core/Core.h"

namespace vx {

// Registers itself as the scene's level manager; it holds the helicopter for whoever needs it.
class LevelManager : public Component {
  public:
    static inline Ref<LevelManager> instance;
    Ref<GameObject> helicopter;

    void Awake() override;
};

}  // namespace vx
