#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/tween/AlphaTarget.h"

namespace vx {

// A flat picture in the world (2D buttons, badges), tinted by `color`; alpha fades drive the
// tint's alpha. The desktop build resolves the sprite by name.
class SpriteRenderer : public Renderer, public AlphaTarget {
  public:
    std::string sprite;
    Color color = Color::white();

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }
};

}  // namespace vx
