/*
 * Holds only the panel interface's destructor, defined out of line.
 */
#include "platform/services/SocialPanel.h"

namespace vx {

SocialPanel::~SocialPanel() = default;

}  // namespace vx
