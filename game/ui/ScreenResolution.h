#pragma once
#include <vector>

#include "platform/core/Core.h"

namespace vx {

class ScreenTexture;

// Lays out the screen-space textures under its object, drawn for a 1280 x 800 screen, on the
// screen the game runs on.
class ScreenResolution : public Component {
  public:
    float ScreenWidth = 1280;
    float ScreenHeight = 800;
    // Layout size over value for the last rectangle scaled: the screen size divided by these
    // gives the new values.
    float DivideX = 0, DivideY = 0, DivideWidth = 0, DivideHeight = 0;
    std::vector<Ref<ScreenTexture>> allTextures;

    void Start() override;
};

}  // namespace vx
