#pragma once
#include <string>
#include <vector>

namespace vx {

// The engine's diagnostic log: plain lines without levels. Tests read the lines back;
// front-ends may echo them as they arrive.
class Log {
  public:
    void Write(std::string line);
    const std::vector<std::string>& Lines() const { return lines_; }
    // Lines written since the last call of TakeNew (the scenario runner reports per step).
    std::vector<std::string> TakeNew();
    bool Contains(const std::string& fragment) const;
    // How many lines hold `fragment`.
    int Count(const std::string& fragment) const;
    // Every line, each ended by a newline: what a failed test prints.
    std::string Text() const;
    void SetEcho(bool echo) { echo_ = echo; }
    void Clear() {
        lines_.clear();
        taken_ = 0;
    }

  private:
    std::vector<std::string> lines_;
    size_t taken_ = 0;
    bool echo_ = false;
};

}  // namespace vx
