#pragma once
#include <vector>

#include "platform/core/Core.h"

namespace vx {

// The stars of a level button: as many of its three stars as the best count stored for the
// level ("level" + N + "stars"); none for any other value.
class AssignStars : public Component {
  public:
    int currentLevel = 0;
    std::vector<Ref<GameObject>> stars;

    void Start() override;
};

}  // namespace vx
