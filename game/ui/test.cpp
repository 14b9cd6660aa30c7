/*
 * Exposes the share button's empty handler by name; calling it changes nothing.
 */
#include "game/ui/test.h"

namespace vx {

VX_REFLECT(test) {
    t.Method("Share", &test::Share);
}

}  // namespace vx
