/*
 * Registers the button's three binding lists by name, on top of Selectable's registration.
 */
#include "platform/ui/Button.h"

#include "platform/core/Core.h"

namespace vx {

VX_REFLECT(Button) {
    t.Base<Selectable>();
    t.Field("onClick", &Button::onClick);
    t.Field("onPointerDown", &Button::onPointerDown);
    t.Field("onPointerUp", &Button::onPointerUp);
}

}  // namespace vx
