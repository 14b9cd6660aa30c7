/*
 * Keeps requests in order; taken_ counts those already handed out.
 */
#include "platform/services/ServiceLog.h"

#include "platform/core/Engine.h"

namespace vx {

void ServiceLog::Record(std::string kind, std::string detail) {
    requests_.push_back({std::move(kind), std::move(detail)});
}

std::vector<ServiceLog::Request> ServiceLog::TakeNew() {
    std::vector<Request> out(requests_.begin() + static_cast<std::ptrdiff_t>(taken_),
                             requests_.end());
    // Three records, then a second call without more, give three and none.
    taken_ = requests_.size();
    return out;
}

}  // namespace vx
