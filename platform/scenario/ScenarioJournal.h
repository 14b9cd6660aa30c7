#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>

namespace vx {

class Engine;

// The log lines, service requests and audio events a scenario has not yet looked at. A step that
// reads them sees everything since the previous step that read them (or since the run began), even
// when it reads them again and again, as `until` does; the next step starts after what it saw.
class ScenarioJournal {
  public:
    explicit ScenarioJournal(Engine& engine) : engine_(engine) {}

    nlohmann::json LogLines();  // array of strings
    nlohmann::json Requests();  // array of {"kind", "detail"}
    nlohmann::json Audio();     // array of {"kind", "clip", "source"}
    void EndStep();

  private:
    void Collect();

    Engine& engine_;
    nlohmann::json log_ = nlohmann::json::array();
    nlohmann::json requests_ = nlohmann::json::array();
    nlohmann::json audio_ = nlohmann::json::array();
    size_t logSeen_ = 0, requestsSeen_ = 0, audioSeen_ = 0;
    size_t audioTaken_ = 0;  // events of the audio system already copied into audio_
};

}  // namespace vx
