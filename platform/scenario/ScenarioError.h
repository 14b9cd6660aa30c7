#pragma once
#include <stdexcept>
#include <string>

namespace vx {

// A step that cannot be carried out in this run: an object path, component, field, operation,
// static or scene that does not resolve, or a time limit that passed. It ends the run.
class ScenarioError : public std::runtime_error {
  public:
    explicit ScenarioError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace vx
