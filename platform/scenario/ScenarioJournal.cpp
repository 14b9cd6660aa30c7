/*
 * Gathers log lines, service requests and audio events into three JSON arrays for queries to read.
 * Each reader first collects what is new and then marks its own array as seen; EndStep must follow
 * once the step is over, to drop the seen part.
 */
#include "platform/scenario/ScenarioJournal.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/services/ServiceLog.h"

namespace vx {

void ScenarioJournal::Collect() {
    for (auto& line : engine_.log().TakeNew()) log_.push_back(std::move(line));
    if (auto* services = engine_.system<ServiceLog>())
        for (auto& r : services->TakeNew())
            requests_.push_back({{"kind", std::move(r.kind)}, {"detail", std::move(r.detail)}});
    if (auto* audio = engine_.system<AudioSystem>()) {
        const auto& events = audio->events();
        // Audio events are read by index, so a shrunken record means the old index no longer fits
        // and counting restarts.
        if (events.size() < audioTaken_) audioTaken_ = 0;  // someone cleared the record
        for (; audioTaken_ < events.size(); ++audioTaken_) {
            const AudioEvent& e = events[audioTaken_];
            audio_.push_back({{"kind", e.kind}, {"clip", e.clip}, {"source", e.source}});
        }
    }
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

nlohmann::json ScenarioJournal::Audio() {
    Collect();
    audioSeen_ = audio_.size();
    return audio_;
}

// If LogLines saw 3 lines and a later Requests call in the same step collected 2 more, 3 are
// erased and 2 stay. An array the step did not read keeps everything.
void ScenarioJournal::EndStep() {
    // Only what the step saw is gone; anything after its last look waits for the next reader.
    log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(logSeen_));
    requests_.erase(requests_.begin(),
                    requests_.begin() + static_cast<std::ptrdiff_t>(requestsSeen_));
    audio_.erase(audio_.begin(), audio_.begin() + static_cast<std::ptrdiff_t>(audioSeen_));
    logSeen_ = requestsSeen_ = audioSeen_ = 0;
}

}  // namespace vx
