#include "platform/scenario/ScenarioJournal.h"

#include "platform/core/Engine.h"
#include "platform/services/ServiceLog.h"

namespace vx {

void ScenarioJournal::Collect() {
    for (auto& line : engine_.log().TakeNew()) log_.push_back(std::move(line));
    if (auto* services = engine_.system<ServiceLog>())
        for (auto& r : services->TakeNew())
            requests_.push_back({{"kind", std::move(r.kind)}, {"detail", std::move(r.detail)}});
}

nlohmann::json ScenarioJournal::LogLines() {
    Collect();
    logSeen_ = log_.size();
    return log_;
}

nlohmann::json ScenarioJournal::Requests() {
    Collect();
    requestsSeen_ = requests_.size();
    return requests_;
}

void ScenarioJournal::EndStep() {
    // Only what the step saw is gone; anything after its last look waits for the next reader.
    log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(logSeen_));
    requests_.erase(requests_.begin(),
                    requests_.begin() + static_cast<std::ptrdiff_t>(requestsSeen_));
    logSeen_ = requestsSeen_ = 0;
}

}  // namespace vx
