/*
 * Looks up the renderer at start and sets its texture's vertical offset each frame.
 */
#include "game/ui/offsetmover.h"

#include "platform/render/Renderer.h"

namespace vx {

void offsetmover::Start() {
    rend = GetComponent<Renderer>();
}

void offsetmover::Update() {
    Renderer* r = rend.get();
    if (!r) return;
    // The offset comes from the total time: at speed 0.5 it is 5 after 10 seconds.
    if (auto m = r->material())
        m->mainTextureOffset = {0, static_cast<float>(engine().time()) * scrollSpeed};
}

VX_REFLECT(offsetmover) {
    t.Field("scrollSpeed", &offsetmover::scrollSpeed);
    t.Field("rend", &offsetmover::rend);
}

}  // namespace vx
