/*
 * Ties a screen rectangle to one finger. Enabling registers the zone with the InputSystem, and
 * Track then moves it between idle and following from the touches it is given.
 */
#include "platform/input/TouchZone.h"

#include "platform/core/Core.h"
#include "platform/input/InputSystem.h"

namespace vx {

VX_REFLECT(TouchZone) {
    t.Field("rect", &TouchZone::rect);
    t.Field("normalized", &TouchZone::normalized);
}

Rect TouchZone::PixelRect(Vector2 s) const {
    if (!normalized) return rect;
    return {rect.x * s.x, rect.y * s.y, rect.width * s.x, rect.height * s.y};
}

Rect TouchZone::Describe() const {
    return PixelRect(InputSystem::ScreenSize(engine()));
}

void TouchZone::OnEnable() {
    if (auto* in = engine().system<InputSystem>()) in->AddZone(this);
}

void TouchZone::OnDisable() {
    if (auto* in = engine().system<InputSystem>()) in->RemoveZone(this);
    finger_ = -1;
    drag_ = {};
}

void TouchZone::Track(const std::vector<Touch>& touches, Vector2 screenSize) {
    drag_ = {};
    if (finger_ >= 0) {
        const Touch* t = nullptr;
        for (const auto& c : touches)
            if (c.fingerId == finger_) t = &c;
        if (!t) {
            // The finger vanished without an end phase. Control falls through to the search below,
            // so a new finger can be taken this same frame.
            finger_ = -1;
        } else {
            drag_ = t->deltaPosition;
            // The lifting frame still reports its last drag, although IsTouching is already false.
            if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) finger_ = -1;
            return;
        }
    }
    const Rect r = PixelRect(screenSize);
    // The first match in list order wins.
    for (const auto& t : touches)
        if (t.phase == TouchPhase::Began && r.Contains(t.position)) {
            finger_ = t.fingerId;
            return;
        }
}

}  // namespace vx
