#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/scenario/FieldAddress.h"
#include "platform/scenario/ValueMember.h"

namespace vx {

class Engine;
class GameObject;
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
        Clock,
        Enabled,
        Animator,
        Audio,
        Playing,
        RenderSettings,
        Count,
        Exists,
        Position,
        Rotation,
        Services
    };
    enum class PrefType { Stored, Int, Float, String };
    enum class Look { Fog, FogColor, FogDensity, Sky, Ambient };

    // ContentError (file, pointer, what was expected) when `j` is not a query.
    static ScenarioQuery Parse(const nlohmann::json& j, const SchemaCheck& check,
                               const std::string& ptr);

    // {"services": "toasts" | "urls" | "notifications" | "reports"}: what the phone's services
    // hold for the whole run: toasts shown, addresses opened, pending notifications, and score and
    // achievement reports.
    static nlohmann::json ServiceState(Engine& engine, const std::string& what);

    // The value now; ScenarioError when an object, component, field or static does not resolve,
    // or the value has no such member.
    nlohmann::json Evaluate(Engine& engine, ScenarioJournal& journal) const;

    Kind kind() const { return kind_; }
    // The query as written, for output lines.
    const nlohmann::json& source() const { return source_; }

  private:
    void ParseKind(const nlohmann::json& j, const nlohmann::json& v, const SchemaCheck& check,
                   const std::string& ptr, const std::string& vptr);
    nlohmann::json Value(Engine& engine, ScenarioJournal& journal) const;
    nlohmann::json AnimatorValue(Engine& engine) const;
    int Count(Engine& engine) const;
    // Part of `Value`: the object the query names.
    GameObject* Object(Engine& engine) const;

    Kind kind_ = Kind::Scene;
    nlohmann::json source_;
    std::string path_;  // object path, static name or stored key
    FieldAddress address_;
    PrefType prefType_ = PrefType::Stored;
    bool sceneIndex_ = false;
    std::string parameter_;  // animator: a parameter, or else the current state
    Look look_ = Look::Fog;
    std::string tag_, name_;  // count: filters, empty when not given
    bool includeInactive_ = false;
    bool local_ = false;  // position and rotation
    ValueMember member_;
};

}  // namespace vx
