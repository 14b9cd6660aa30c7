#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vx {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// The state graph an Animator runs, read from a JSON file under content/ (normally
// content/animators/). Immutable once loaded, so every animator naming the file shares one.
//
// {"parameters":[{"name":"animCount","type":"int","default":0}, {"name":"shoot","type":"trigger"}],
//  "defaultState":"idle",
//  "states":[{"name":"idle","length":1.0,"loop":true,"speed":1}],
//  "anyState":[{"to":"death","conditions":[{"param":"die","op":"trigger"}]}],
//  "transitions":[{"from":"idle","to":"walk","conditions":[{"param":"animCount","op":"equals",
//                  "value":1}],"exitTime":null,"duration":0.1}]}
//
// Condition ops: int: equals, notEquals, greater, less; float: greater, less; bool: true, false;
// trigger: trigger. exitTime is normalised state time; duration is the cross-fade in seconds.
// A transition needs a condition or an exit time, or it would fire every frame.
class AnimatorController {
  public:
    enum class Op { Equals, NotEquals, Greater, Less, True, False, Trigger };

    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        int defaultInt = 0;  // ints, bools
        float defaultFloat = 0;
    };
    struct Condition {
        int param = 0;
        Op op = Op::Trigger;
        int intValue = 0;
        float floatValue = 0;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
        float duration = 0;
        // Any-state entries only; off by default so a held condition does not restart its target
        // every frame.
        bool canTransitionToSelf = false;
    };
    struct State {
        std::string name;
        float length = 1;
        bool loop = false;
        float speed = 1;
        std::vector<int> transitions;  // indices into transitions(), in file order
    };

    // Throws ContentError naming `display`, the JSON pointer and what was expected.
    static std::shared_ptr<const AnimatorController> LoadFile(const std::string& absolutePath,
                                                              const std::string& display);
    static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& doc,
                                                           const std::string& display);

    const std::string& file() const { return file_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    const std::vector<Transition>& anyState() const { return anyState_; }
    int defaultState() const { return defaultState_; }
    // -1 when missing.
    int FindParameter(const std::string& name) const;
    int FindState(const std::string& name) const;

  private:
    std::string file_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<Transition> anyState_;
    int defaultState_ = 0;
    std::unordered_map<std::string, int> parameterIndex_;
    std::unordered_map<std::string, int> stateIndex_;
};

}  // namespace vx
