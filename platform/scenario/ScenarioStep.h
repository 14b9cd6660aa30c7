#pragma once
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scenario/Comparison.h"
#include "platform/scenario/FieldAddress.h"
#include "platform/scenario/ScenarioQuery.h"

namespace vx {

class SchemaCheck;

// One checked step of a scenario file (the forms are listed in ScenarioRunner.h). Only the
// members of its kind are meaningful.
struct ScenarioStep {
    enum class Kind {
        Prefs,
        Statics,
        Settings,
        Clock,
        Web,
        Load,
        Advance,
        Until,
        Call,
        Print,
        Expect,
        Remember,
        // changes to the running game
        Set,
        SetActive,
        Move,
        Destroy,
        Instantiate,
        TimeScale,
        // input
        TouchDown,
        TouchMove,
        TouchUp,
        Touch,
        Drag,
        MouseMove,
        Back,
        Press,
        Release,
        Click,
    };
    // A prepared answer of the web layer for one address.
    struct WebAnswer {
        std::string url;
        long status = 200;
        std::string body;
        std::string error;  // a failure without an answer
        int64_t frames = 1;
        bool hangs = false;
    };
    struct PrefWrite {
        enum class Type { Int, Float, String, Delete };
        std::string key;
        Type type = Type::Delete;
        nlohmann::json value;
    };

    // ContentError (file, pointer, what was expected) when `j` is not a step.
    static ScenarioStep Parse(const nlohmann::json& j, const SchemaCheck& check, size_t index);
    // Set-up steps may come before the engine exists.
    bool IsSetUp() const {
        return kind == Kind::Prefs || kind == Kind::Statics || kind == Kind::Settings ||
               kind == Kind::Clock || kind == Kind::Web;
    }

    Kind kind = Kind::Print;
    size_t index = 0;
    std::string pointer;  // "/steps/<index>"
    std::string name;     // the kind as written
    nlohmann::json body;  // the value under the kind's name

    std::vector<PrefWrite> prefs;
    DateTime clock;
    WebAnswer web;
    std::string scene;    // load by name...
    int sceneIndex = -1;  // ...or by build index
    int64_t frames = -1;  // advance by frames, or else by seconds
    double seconds = 0;
    std::optional<ScenarioQuery> query;
    Comparison::Op op = Comparison::Op::Equal;
    nlohmann::json value;  // also what set writes, and setActive's flag
    std::optional<double> tolerance;
    std::string remembered;  // compare with this remembered value (plus `plus`) instead
    double plus = 0;
    std::string as;  // remember: the name to keep the value under
    double timeout = 10;
    FieldAddress field;                         // set: a field...
    std::string staticName;                     // ...or a class static
    std::optional<Vector3> position, rotation;  // move, instantiate
    bool local = false;                         // their space
    std::string templateFile, parent, newName;  // instantiate
    float timeScale = 1;
    std::string object, component, method;  // call; object is also the widget or touch zone
    nlohmann::json arg;
    int finger = 0;
    std::optional<Vector2> at;  // a screen point; else the centre of the zone `object`
    Vector2 to;                 // drag: the end point, or the offset with `by`
    bool by = false;
};

}  // namespace vx
