#include "platform/services/AdService.h"

namespace vx {

AdService::~AdService() = default;

}  // namespace vx
