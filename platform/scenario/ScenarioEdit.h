#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Reflection.h"

namespace vx {

class Engine;
struct ScenarioStep;

// Carries out the steps that change the running game directly: set (a field or a class
// static), setActive, move, destroy, instantiate and timeScale. Values are decoded as scene files
// decode them, so an object path names an object and a template file a template.
class ScenarioEdit {
  public:
    ScenarioEdit(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

    // ScenarioError when what the step names does not resolve; ContentError at the step's
    // pointer when a value has the wrong type for its field or static.
    void Execute(const ScenarioStep& step);
    void SetStatic(const std::string& name, const nlohmann::json& value,
                   const std::string& ptr) const;
    // How values in the file name objects and templates of the running game.
    LoadContext Context() const;

  private:
    void Move(const ScenarioStep& step) const;
    void Instantiate(const ScenarioStep& step) const;

    Engine& engine_;
    std::string file_;
};

}  // namespace vx
