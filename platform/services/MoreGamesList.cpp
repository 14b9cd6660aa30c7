/*
 * Gives the more-games interface its defaulted destructor, defined out of line.
 */
#include "platform/services/MoreGamesList.h"

namespace vx {

MoreGamesList::~MoreGamesList() = default;

}  // namespace vx
