/*
 * Gives the notification interface its defaulted destructor, defined out of line.
 */
#include "platform/services/NotificationService.h"

namespace vx {

NotificationService::~NotificationService() = default;

}  // namespace vx
