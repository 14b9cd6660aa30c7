/*
 * Registers the scene fields and turns anchor and inset into a screen rectangle.
 */
#include "platform/render/ScreenTexture.h"

#include "platform/core/Core.h"
#include "platform/render/Screen.h"

namespace vx {

VX_REFLECT(ScreenTexture) {
    t.Field("texture", &ScreenTexture::texture);
    t.Field("pixelInset", &ScreenTexture::pixelInset);
    t.Field("color", &ScreenTexture::color);
}

Rect ScreenTexture::ScreenRect() const {
    const Vector3 anchor = transform()->position();
    // Anchor (0.5, 0.5) on 1280 x 800 with inset (-32, -32, 64, 64) gives (608, 368, 64, 64).
    return {anchor.x * static_cast<float>(Screen::width()) + pixelInset.x,
            anchor.y * static_cast<float>(Screen::height()) + pixelInset.y, pixelInset.width,
            pixelInset.height};
}

}  // namespace vx
