#pragma once
#include <vector>

#include "platform/core/Core.h"

namespace vx {

// A level card's stars on the level selection: as many as the best stored for its level.
class AssignStars : public Component {
  public:
    int currentLevel = 0;
    std::vector<Ref<GameObject>> stars;

    void Start() override;
};

}  // namespace vx
