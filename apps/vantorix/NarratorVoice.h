#pragma once
#include <ostream>
#include <string>

namespace vx {

class Engine;

// The output the narrators share: one line per event, stamped with the run's unscaled game time,
// and the plain forms they write numbers and texts in.
class NarratorVoice {
  public:
    NarratorVoice(Engine& engine, std::ostream& out);

    void Say(const std::string& line);
    Engine& engine() const { return engine_; }

    // "Mission Objective:", one line for a text of several.
    static std::string OneLine(const std::string& text);
    // The text on one line, in double quotes.
    static std::string Quoted(const std::string& text);
    // Shortest plain form: 96, 18.5, 0.005.
    static std::string Number(double value);

  private:
    Engine& engine_;
    std::ostream& out_;
};

}  // namespace vx
