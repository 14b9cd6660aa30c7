/*
 * Registers the sprite's own fields on top of those Renderer exposes.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Core.h"

namespace vx {

VX_REFLECT(SpriteRenderer) {
    t.Base<Renderer>();
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
}

}  // namespace vx
