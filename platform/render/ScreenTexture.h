#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace vx {

// A texture drawn flat on the screen: its object's position gives an anchor in viewport
// coordinates (x, y in 0..1 from the bottom-left) and pixelInset the pixel rectangle around
// that anchor. The object's scale is ignored.
class ScreenTexture : public Component {
  public:
    std::string texture;
    Rect pixelInset;
    Color color = Color::white();  // white draws the texture as it is

    // The rectangle in screen pixels for the current screen size.
    Rect ScreenRect() const;
};

}  // namespace vx
