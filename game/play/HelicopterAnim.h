#pragma once
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace vx {

class Image;

// A flip-book of helicopter sprites on an interface image.
class HelicopterAnim : public Component {
  public:
    std::vector<std::string> helicopterSprites;
    Ref<Image> helicopterImg;
    float val = 0.009f;
    int count = 1;

    void Start() override;
    void HelicopterWingsAnim();
};

}  // namespace vx
