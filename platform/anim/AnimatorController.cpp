/*
 * Turns a controller's JSON into a read-only state graph, and throws a ContentError at the first
 * thing that doesn't fit, with the file and the path of the value. Parse works in a fixed order:
 * parameters and states come first and fill the name maps, then the default state and the
 * transitions look their names up there and store indexes. The animator can therefore index the
 * lists at run time without searching or checking again.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "platform/core/ContentError.h"
#include "platform/core/ContentLoader.h"
#include "platform/core/Reflection.h"

namespace vx {

using nlohmann::json;

namespace {

// The words match the ones Parse accepts as a parameter's type, so an error message uses the
// file's own vocabulary.
const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Checks and converts single JSON values for Parse. The ptr arguments are paths from the document
// root, which is the empty string, so the first state's length is reported as /states/0/length.
class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Since this never returns, callers can use a value right after its check without an else
    // branch.
    [[noreturn]] void Fail(const std::string& ptr, const std::string& what) const {
        throw ContentError(file_, ptr, what);
    }
    [[noreturn]] void Expected(const std::string& ptr, const char* what, const json& got) const {
        Fail(ptr, std::string("expected ") + what + ", got " + JsonTypeName(got));
    }
    // Typos in key names would otherwise be silently ignored.
    void OnlyKeys(const json& j, const std::string& ptr, std::initializer_list<const char*> keys) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) Fail(ptr + "/" + it.key(), "unknown key '" + it.key() + "'");
        }
    }
    // The key must be present, because operator[] on a const json object doesn't insert and has
    // undefined behaviour for a missing key. The result refers into parent and lives only as long
    // as it does.
    const json& Array(const json& parent, const char* key, const std::string& ptr) {
        const json& a = parent[key];
        if (!a.is_array()) Expected(ptr + "/" + key, "an array", a);
        return a;
    }
    // Reads a required string. A missing key is reported at the enclosing object, as there is no
    // value to point to; a wrong or empty one is reported at the key itself.
    std::string Name(const json& o, const char* key, const std::string& ptr, const char* what) {
        if (!o.contains(key)) Fail(ptr, std::string("expected \"") + key + "\": " + what);
        const json& v = o[key];
        if (!v.is_string() || v.get<std::string>().empty())
            Expected(ptr + "/" + key, (std::string(what) + " as a non-empty string").c_str(), v);
        return v.get<std::string>();
    }
    // An absent key returns def without a range check, so def must itself be acceptable.
    // minExclusive decides whether min is allowed: with min 0, a state length of 0 is refused but
    // a speed of 0 passes.
    float Number(const json& o, const char* key, const std::string& ptr, float def, float min,
                 bool minExclusive) {
        if (!o.contains(key)) return def;
        const json& v = o[key];
        const std::string p = ptr + "/" + key;
        const float f = Float(v, p);
        if (minExclusive ? f <= min : f < min)
            Fail(p, std::string("expected a number ") + (minExclusive ? "above " : "of at least ") +
                        std::to_string(min) + ", got " + v.dump());
        return f;
    }
    float Float(const json& v, const std::string& ptr) {
        // Finiteness is tested after narrowing, so 1e39, which fits a double but not a float, is
        // refused instead of becoming infinity.
        if (!v.is_number() || !std::isfinite(static_cast<float>(v.get<double>())))
            Expected(ptr, "a number", v);
        return static_cast<float>(v.get<double>());
    }
    int Int(const json& v, const std::string& ptr) {
        // Goes by how the number is written: 3 is an integer, 3.0 is a float and is refused.
        if (!v.is_number_integer()) Expected(ptr, "an integer", v);
        // Unsigned values are never read as signed here, because one above the long long range
        // could come out negative and pass the wrong test. 3000000000 is compared as unsigned with
        // 2147483647 and refused, while -5 takes the signed branch and passes.
        const bool neg = v.is_number_unsigned() ? false : v.get<long long>() < 0;
        if (neg ? v.get<long long>() < std::numeric_limits<int>::min()
                : v.get<unsigned long long>() >
                      static_cast<unsigned long long>(std::numeric_limits<int>::max()))
            Expected(ptr, "an integer in the 32-bit range", v);
        return static_cast<int>(v.get<long long>());
    }
    bool Bool(const json& o, const char* key, const std::string& ptr, bool def) {
        if (!o.contains(key)) return def;
        const json& v = o[key];
        // Numbers don't stand in for booleans, so 0 and 1 are refused.
        if (!v.is_boolean()) Expected(ptr + "/" + key, "a boolean", v);
        return v.get<bool>();
    }

  private:
    std::string file_;
};

}  // namespace

// The absolute path serves only to read the file; messages and the stored file name use display.
// Read and parse failures reach the caller as exceptions, not as a null result.
std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(
    const std::string& absolutePath, const std::string& display) {
    return Parse(ContentLoader::ParseFile(absolutePath, display), display);
}

// The graph is built in a fresh object and handed out only at the end, so a caller never sees a
// half-read controller.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const json& doc,
                                                                    const std::string& display) {
    Reader r(display);
    auto out = std::make_shared<AnimatorController>();
    AnimatorController& c = *out;
    c.file_ = display;
    if (!doc.is_object()) r.Expected("", "an object with \"states\"", doc);
    r.OnlyKeys(doc, "", {"parameters", "defaultState", "states", "anyState", "transitions"});

    if (doc.contains("parameters")) {
        const json& params = r.Array(doc, "parameters", "");
        for (size_t i = 0; i < params.size(); ++i) {
            const std::string ptr = "/parameters/" + std::to_string(i);
            const json& p = params[i];
            if (!p.is_object()) r.Expected(ptr, "a parameter object", p);
            r.OnlyKeys(p, ptr, {"name", "type", "default"});
            Parameter param;
            param.name = r.Name(p, "name", ptr, "the parameter's name");
            const std::string type = r.Name(p, "type", ptr, "the parameter's type");
            if (type == "int")
                param.type = AnimatorParameterType::Int;
            else if (type == "float")
                param.type = AnimatorParameterType::Float;
            else if (type == "bool")
                param.type = AnimatorParameterType::Bool;
            else if (type == "trigger")
                param.type = AnimatorParameterType::Trigger;
            else
                r.Fail(ptr + "/type",
                       "expected int, float, bool or trigger, got " + p["type"].dump());
            if (p.contains("default")) {
                const json& d = p["default"];
                const std::string dp = ptr + "/default";
                // The type read above decides which JSON value is accepted and where it goes. A
                // bool default is kept as 1 or 0 in defaultInt, because the animator holds bools
                // in the integer half of a value.
                switch (param.type) {
                    case AnimatorParameterType::Int:
                        param.defaultInt = r.Int(d, dp);
                        break;
                    case AnimatorParameterType::Float:
                        param.defaultFloat = r.Float(d, dp);
                        break;
                    case AnimatorParameterType::Bool:
                        if (!d.is_boolean()) r.Expected(dp, "a boolean", d);
                        param.defaultInt = d.get<bool>() ? 1 : 0;
                        break;
                    case AnimatorParameterType::Trigger:
                        r.Fail(dp, "a trigger has no default");
                }
            }
            // emplace leaves an existing entry alone and reports false, which is how a duplicate
            // shows. The stored index equals the position in parameters_, since each pass of the
            // loop either adds one parameter or throws.
            if (!c.parameterIndex_.emplace(param.name, static_cast<int>(i)).second)
                r.Fail(ptr + "/name", "duplicate parameter '" + param.name + "'");
            c.parameters_.push_back(std::move(param));
        }
    }

    if (!doc.contains("states")) r.Fail("", "expected \"states\": an array of states");
    const json& states = r.Array(doc, "states", "");
    // An animator indexes the state list without a check, so a graph with no states can't be
    // allowed to load.
    if (states.empty()) r.Fail("/states", "expected at least one state");
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string ptr = "/states/" + std::to_string(i);
        const json& s = states[i];
        if (!s.is_object()) r.Expected(ptr, "a state object", s);
        r.OnlyKeys(s, ptr, {"name", "length", "loop", "speed"});
        State st;
        st.name = r.Name(s, "name", ptr, "the state's name");
        // Length has to be above 0 because the animator divides the state time by it. Speed below
        // may be 0, which holds the state time still, but not negative, so a state by itself never
        // runs backwards.
        st.length = r.Number(s, "length", ptr, 1.0f, 0.0f, true);
        st.loop = r.Bool(s, "loop", ptr, false);
        st.speed = r.Number(s, "speed", ptr, 1.0f, 0.0f, false);
        if (!c.stateIndex_.emplace(st.name, static_cast<int>(i)).second)
            r.Fail(ptr + "/name", "duplicate state '" + st.name + "'");
        c.states_.push_back(std::move(st));
    }

    if (doc.contains("defaultState")) {
        const std::string name = r.Name(doc, "defaultState", "", "the default state's name");
        // The lookup works only because the states were read first, wherever defaultState stands
        // in the file.
        c.defaultState_ = c.FindState(name);
        if (c.defaultState_ < 0) r.Fail("/defaultState", "no state named '" + name + "'");
    }

    // Resolves a state name to its index. With the full state list already read, a transition may
    // name a state that comes later in the file.
    auto stateRef = [&](const json& t, const char* key, const std::string& ptr) {
        const std::string name = r.Name(t, key, ptr, "a state name");
        const int idx = c.FindState(name);
        if (idx < 0) r.Fail(ptr + "/" + key, "no state named '" + name + "'");
        return idx;
    };
    // Reads one transition for either list. With any set there is no source state, so a "from" key
    // is refused as unknown; canTransitionToSelf is accepted only in that case.
    auto transition = [&](const json& t, const std::string& ptr, bool any) {
        if (!t.is_object()) r.Expected(ptr, "a transition object", t);
        if (any)
            r.OnlyKeys(t, ptr, {"to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
        else
            r.OnlyKeys(t, ptr, {"from", "to", "conditions", "exitTime", "duration"});
        Transition tr;
        if (!any) tr.from = stateRef(t, "from", ptr);
        tr.to = stateRef(t, "to", ptr);
        // An explicit null counts as no exit time, leaving the conditions alone to decide. A
        // written 0 is different: it sets an exit time and so satisfies the check at the end of
        // this lambda.
        if (t.contains("exitTime") && !t["exitTime"].is_null())
            tr.exitTime = r.Number(t, "exitTime", ptr, 0.0f, 0.0f, false);
        // Without a duration the transition is a hard cut: the animator has no fade to wait for
        // and may fire again on its next step.
        tr.duration = r.Number(t, "duration", ptr, 0.0f, 0.0f, false);
        if (any) tr.canTransitionToSelf = r.Bool(t, "canTransitionToSelf", ptr, false);
        if (t.contains("conditions")) {
            const json& conds = r.Array(t, "conditions", ptr);
            for (size_t k = 0; k < conds.size(); ++k) {
                const std::string cp = ptr + "/conditions/" + std::to_string(k);
                const json& cj = conds[k];
                if (!cj.is_object()) r.Expected(cp, "a condition object", cj);
                r.OnlyKeys(cj, cp, {"param", "op", "value"});
                Condition cond;
                const std::string pname = r.Name(cj, "param", cp, "a parameter name");
                // The index is what the animator later uses on its own values, so the parameter
                // has to be declared in this file.
                cond.param = c.FindParameter(pname);
                if (cond.param < 0) r.Fail(cp + "/param", "no parameter named '" + pname + "'");
                const AnimatorParameterType type = c.parameters_[cond.param].type;
                const std::string op = r.Name(cj, "op", cp, "the condition's op");
                const char* allowed = "";
                bool ok = false;
                // Each type allows only the ops that can be evaluated for it. Floats have no
                // equals or notEquals, and the animator's test for those two reads only the
                // integer half of a value.
                switch (type) {
                    case AnimatorParameterType::Int:
                        allowed = "equals, notEquals, greater or less";
                        ok = op == "equals" || op == "notEquals" || op == "greater" || op == "less";
                        break;
                    case AnimatorParameterType::Float:
                        allowed = "greater or less";
                        ok = op == "greater" || op == "less";
                        break;
                    case AnimatorParameterType::Bool:
                        allowed = "true or false";
                        ok = op == "true" || op == "false";
                        break;
                    case AnimatorParameterType::Trigger:
                        allowed = "trigger";
                        ok = op == "trigger";
                        break;
                }
                if (!ok)
                    r.Fail(cp + "/op", std::string("expected ") + allowed + " for the " +
                                           TypeName(type) + " parameter '" + pname + "', got \"" +
                                           op + "\"");
                // The check above leaves just the seven known words, so exactly one of these lines
                // matches.
                if (op == "equals") cond.op = Op::Equals;
                if (op == "notEquals") cond.op = Op::NotEquals;
                if (op == "greater") cond.op = Op::Greater;
                if (op == "less") cond.op = Op::Less;
                if (op == "true") cond.op = Op::True;
                if (op == "false") cond.op = Op::False;
                if (op == "trigger") cond.op = Op::Trigger;
                const bool numeric =
                    type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
                // A number to compare with is required for int and float parameters and refused
                // for the others, whose op says it all. The type also picks the field: an int
                // fills intValue and a float fills floatValue, the same ones the animator
                // compares, so 2.5 against an int parameter is an error and is not rounded.
                if (numeric) {
                    if (!cj.contains("value"))
                        r.Fail(cp, "expected \"value\": the number to compare with");
                    const json& v = cj["value"];
                    if (type == AnimatorParameterType::Int) {
                        cond.intValue = r.Int(v, cp + "/value");
                    } else {
                        cond.floatValue = r.Float(v, cp + "/value");
                    }
                } else if (cj.contains("value")) {
                    r.Fail(cp + "/value",
                           std::string("a ") + TypeName(type) + " condition takes no value");
                }
                tr.conditions.push_back(cond);
            }
        }
        // exitTime is tested for presence, not for its value, so a transition with no conditions
        // is accepted as long as an exit time is given.
        if (tr.conditions.empty() && !tr.exitTime)
            r.Fail(ptr, "expected conditions or an exit time; without both it fires every frame");
        return tr;
    };

    if (doc.contains("anyState")) {
        const json& any = r.Array(doc, "anyState", "");
        // File order is kept because it is the priority: the animator takes the first entry that
        // holds.
        for (size_t i = 0; i < any.size(); ++i)
            c.anyState_.push_back(transition(any[i], "/anyState/" + std::to_string(i), true));
    }
    if (doc.contains("transitions")) {
        const json& ts = r.Array(doc, "transitions", "");
        for (size_t i = 0; i < ts.size(); ++i) {
            Transition tr = transition(ts[i], "/transitions/" + std::to_string(i), false);
            // The size before the push is the index the new transition is about to get. With
            // transitions from A, B and A in the file, A's list becomes 0, 2 and B's becomes 1, so
            // each state tries its own in file order. tr.from must be read before tr is moved
            // away.
            c.states_[tr.from].transitions.push_back(static_cast<int>(c.transitions_.size()));
            c.transitions_.push_back(std::move(tr));
        }
    }
    return out;
}

// Returns -1 for an unknown name, which callers must test before using the result as an index.
int AnimatorController::FindParameter(const std::string& name) const {
    auto it = parameterIndex_.find(name);
    return it == parameterIndex_.end() ? -1 : it->second;
}

// Follows the same rule as FindParameter. Parse also calls it while building, so it sees only the
// states added so far.
int AnimatorController::FindState(const std::string& name) const {
    auto it = stateIndex_.find(name);
    return it == stateIndex_.end() ? -1 : it->second;
}

}  // namespace vx
