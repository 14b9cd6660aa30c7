#pragma once
#include "platform/core/Core.h"

namespace vx {

class Image;

// The HUD's reload ring: once enabled, fills a radial image over waitTime seconds and then
// switches itself off.
class GunReloadImage : public Component {
  public:
    Ref<Image> loadingImage;
    bool coolingDown = false;
    float waitTime = 3.4f;

    void Update() override;
};

}  // namespace vx
