#pragma once
#include "platform/core/Core.h"

namespace vx {

class Image;

// Fills the image on its object a little every frame until the fill passes toValue. fromValue
// counts in tenths of the fill.
class BarFillAnimation : public Component {
  public:
    float fromValue = 0;
    float toValue = 0;

    static constexpr float kStep = 0.15f;

    void Awake() override;
    void Update() override;

  private:
    Ref<Image> image_;
};

}  // namespace vx
