#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace vx {

class Engine;
class SchemaCheck;
class ScenarioJournal;

// One value a scenario reads from the running game (see ScenarioRunner.h for the forms).
class ScenarioQuery {
  public:
    enum class Kind {
        Field,
        Static,
        Pref,
        Scene,
        TimeScale,
        Active,
        Text,
        Fill,
        Log,
        Requests,
        Audio,
        Clock
    };
    enum class PrefType { Stored, Int, Float, String };

    // ContentError (file, pointer, what was expected) when `j` is not a query.
    static ScenarioQuery Parse(const nlohmann::json& j, const SchemaCheck& check,
                               const std::string& ptr);

    // The value now; ScenarioError when an object, component, field or static does not resolve.
    nlohmann::json Evaluate(Engine& engine, ScenarioJournal& journal) const;

    Kind kind() const { return kind_; }
    // The query as written, for output lines.
    const nlohmann::json& source() const { return source_; }

  private:
    Kind kind_ = Kind::Scene;
    nlohmann::json source_;
    std::string path_;  // object path, static name or stored key
    std::string component_, field_;
    PrefType prefType_ = PrefType::Stored;
    bool sceneIndex_ = false;
};

}  // namespace vx
