/*
 * Registers the label's own fields on top of those of Graphic.
 */
#include "platform/ui/Text.h"

#include "platform/core/Core.h"

namespace vx {

VX_REFLECT(Text) {
    t.Base<Graphic>();
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
}

}  // namespace vx
