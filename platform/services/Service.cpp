/*
 * Passes requests to the engine's ServiceLog, and drops them silently when the engine has none.
 */
#include "platform/services/Service.h"

#include "platform/core/Engine.h"
#include "platform/services/ServiceLog.h"

namespace vx {

Service::~Service() = default;

void Service::Record(std::string kind, std::string detail) const {
    if (auto* log = engine_.system<ServiceLog>()) log->Record(std::move(kind), std::move(detail));
}

}  // namespace vx
