/*
 * Turns one JSON step of a scenario into a filled ScenarioStep, or reports through SchemaCheck
 * where and why the step is malformed. ScenarioStep::Parse reads the single member name as the
 * step's kind, stores the member's value in `body`, and then switches on the kind to a helper or a
 * short inline block that moves checked values from `body` into typed fields. A JSON pointer such
 * as "/steps/3/drag/from" is built up along the way, so that a report names the exact spot. The
 * code after a failed check uses the value as if it were valid, so it relies on Fail and Expected
 * not returning.
 */
#include "platform/scenario/ScenarioStep.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scenario/ScenarioLimits.h"
#include "platform/scenario/SchemaCheck.h"

namespace vx {

namespace {

using json = nlohmann::json;
using StepKind = ScenarioStep::Kind;

// Ties the member name written in a scenario to the enumerator that Parse switches on.
struct StepKindName {
    const char* name;
    StepKind kind;
};
// Parse scans this table from start to end and compares names exactly, so "setactive" does not
// match "setActive". A new kind needs a row here, its name in kStepKindList and a case in Parse.
// With a row but no case, the step would come back with its body unchecked.
constexpr StepKindName kStepKinds[] = {
    {"prefs", StepKind::Prefs},         {"statics", StepKind::Statics},
    {"settings", StepKind::Settings},   {"clock", StepKind::Clock},
    {"load", StepKind::Load},           {"advance", StepKind::Advance},
    {"until", StepKind::Until},         {"call", StepKind::Call},
    {"print", StepKind::Print},         {"expect", StepKind::Expect},
    {"remember", StepKind::Remember},   {"set", StepKind::Set},
    {"setActive", StepKind::SetActive}, {"move", StepKind::Move},
    {"destroy", StepKind::Destroy},     {"instantiate", StepKind::Instantiate},
    {"timeScale", StepKind::TimeScale}, {"touchDown", StepKind::TouchDown},
    {"touchMove", StepKind::TouchMove}, {"touchUp", StepKind::TouchUp},
    {"touch", StepKind::Touch},         {"drag", StepKind::Drag},
    {"mouseMove", StepKind::MouseMove}, {"back", StepKind::Back},
    {"press", StepKind::Press},         {"release", StepKind::Release},
    {"click", StepKind::Click},         {"web", StepKind::Web},
};
// Used only in error texts. It repeats the names of kStepKinds by hand, so the two have to be
// changed together.
constexpr const char* kStepKindList =
    "prefs, statics, settings, clock, web, load, advance, until, call, print, expect, remember, "
    "set, setActive, move, destroy, instantiate, timeScale, touchDown, touchMove, touchUp, "
    "touch, drag, mouseMove, back, press, release or click";
// Finger ids run from 0 to this value inclusive, which allows ten fingers.
constexpr int kMaxFinger = 9;
// A drag has its own frame limit, separate from kMaxFrames, which bounds advance steps and web
// answers.
constexpr int64_t kMaxDragFrames = 100'000;

constexpr int64_t kMaxFrames = ScenarioLimits::kMaxStepFrames;
constexpr int64_t kMaxSeconds = ScenarioLimits::kMaxStepSeconds;
// Bound on the absolute value of each component that Vector reads, so it applies to Euler angles
// as well as to positions.
constexpr double kMaxCoordinate = 1e6;
constexpr int kMaxTimeScale = 100;

// {"url", "status", "body", "frames"}, {"url", "error", "frames"} or {"url", "hangs": true}.
void ParseWeb(ScenarioStep& s, const SchemaCheck& check, const std::string& ptr) {
    // Members gets the required names first and the optional ones second. The lines below read a
    // required member directly but ask contains() before an optional one, because operator[] on a
    // non-const json object would insert a null for a missing key.
    check.Members(s.body, ptr, {"url"}, {"status", "body", "error", "frames", "hangs"});
    ScenarioStep::WebAnswer& w = s.web;
    w.url = check.String(s.body["url"], ptr + "/url", "an address");
    if (w.url.empty()) check.Expected(ptr + "/url", "a non-empty address", s.body["url"]);
    if (s.body.contains("hangs")) {
        // Only the literal true is accepted. A false is refused rather than read as "does not
        // hang".
        if (s.body["hangs"] != true) check.Expected(ptr + "/hangs", "true", s.body["hangs"]);
        // "url" and "hangs" already make two members, so a size of 3 or more means that a status,
        // body, error or frames came along, none of which fits an answer that never arrives.
        if (s.body.size() > 2)
            check.Fail(ptr, "an answer that hangs has no status, body, error or frames");
        w.hangs = true;
        return;
    }
    if (s.body.contains("error")) {
        // Refusing status and body here also protects the next steps: the 0 stored in w.status
        // below cannot be overwritten by the status branch further down. "frames" stays allowed
        // with an error.
        if (s.body.contains("status") || s.body.contains("body"))
            check.Fail(ptr, "a failure without an answer has no status or body");
        w.error = check.String(s.body["error"], ptr + "/error", "why the download fails");
        if (w.error.empty()) check.Expected(ptr + "/error", "a non-empty reason", s.body["error"]);
        w.status = 0;
    }
    if (s.body.contains("status"))
        w.status = check.Whole(s.body["status"], ptr + "/status", 100, 599);
    if (s.body.contains("body")) w.body = check.String(s.body["body"], ptr + "/body", "a text");
    if (s.body.contains("frames"))
        w.frames = check.Whole(s.body["frames"], ptr + "/frames", 1, kMaxFrames);
}

// Builds one PrefWrite per stored key. nlohmann::json keeps object members sorted by key, so the
// writes are listed in key order and not in the order they have in the scenario text.
void ParsePrefs(ScenarioStep& s, const SchemaCheck& check, const std::string& ptr) {
    check.Object(s.body, ptr, "an object of stored keys");
    for (auto it = s.body.begin(); it != s.body.end(); ++it) {
        const std::string kptr = ptr + "/" + SchemaCheck::Token(it.key());
        ScenarioStep::PrefWrite w;
        w.key = it.key();
        const json& v = *it;
        // A null is the delete form. The entry is pushed with its key alone, leaving type and
        // value at their defaults.
        if (v.is_null()) {
            s.prefs.push_back(std::move(w));
            continue;
        }
        const char* typed = "{\"int\": n}, {\"float\": x}, {\"string\": s} or null (delete)";
        // The size has to be exactly 1 before begin() is read below, since an empty object has no
        // first member to take the type from.
        if (!v.is_object() || v.size() != 1) check.Expected(kptr, typed, v);
        // For {"int": 5}, `type` is "int" and `x` is 5. Both are references into the step's body,
        // so the body must not be modified while they are in use.
        const std::string& type = v.begin().key();
        const json& x = v.begin().value();
        const std::string xptr = kptr + "/" + SchemaCheck::Token(type);
        if (type == "int") {
            w.type = ScenarioStep::PrefWrite::Type::Int;
            w.value = check.Whole(x, xptr, std::numeric_limits<int32_t>::min(),
                                  std::numeric_limits<int32_t>::max());
        } else if (type == "float") {
            w.type = ScenarioStep::PrefWrite::Type::Float;
            // A value that is not a number becomes NAN, so the isfinite test below rejects wrong
            // types and non-finite numbers in one go. The range test runs on the double: 1e39 is
            // finite there but too large for a 32-bit float, and is refused.
            const double d = x.is_number() ? x.get<double>() : NAN;
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
                check.Expected(xptr, "a number in the range of a 32-bit float", x);
            w.value = d;
        } else if (type == "string") {
            w.type = ScenarioStep::PrefWrite::Type::String;
            w.value = check.String(x, xptr, "a string");
        } else {
            check.Fail(kptr, "unknown stored type \"" + type + "\" (expected " + typed + ")");
        }
        s.prefs.push_back(std::move(w));
    }
}

// Reads a number of either sign with no limit on its size, refusing only values that are not
// numbers or not finite.
double FiniteNumber(const json& j, const SchemaCheck& check, const std::string& ptr) {
    const char* what = "a number";
    if (!j.is_number() || !std::isfinite(j.get<double>())) check.Expected(ptr, what, j);
    return j.get<double>();
}

// Shared by until and expect, which differ only in that until accepts a "timeout". The right-hand
// side is either a literal "value" or the name of a remembered value, and exactly one of them must
// be given.
void ParseComparison(ScenarioStep& s, const SchemaCheck& check, const std::string& ptr,
                     bool withTimeout) {
    if (withTimeout)
        check.Members(s.body, ptr, {"query"},
                      {"value", "remembered", "plus", "op", "tolerance", "timeout"});
    else
        check.Members(s.body, ptr, {"query"}, {"value", "remembered", "plus", "op", "tolerance"});
    s.query = ScenarioQuery::Parse(s.body["query"], check, ptr + "/query");
    // Presence is what counts, not content: {"value": null} is a literal comparison with null.
    const bool literal = s.body.contains("value"), remembered = s.body.contains("remembered");
    if (!literal && !remembered)
        check.Fail(ptr, "missing member \"value\" (or \"remembered\", a remembered value)");
    if (literal && remembered) check.Fail(ptr, "give \"value\" or \"remembered\", not both");
    if (literal) s.value = s.body["value"];
    if (remembered)
        s.remembered = check.String(s.body["remembered"], ptr + "/remembered",
                                    "the name of a remembered value");
    if (s.body.contains("plus")) {
        // An offset is accepted only beside "remembered". With a literal, the author of the
        // scenario can write the final number directly.
        if (!remembered) check.Fail(ptr + "/plus", "\"plus\" adds to a \"remembered\" value");
        s.plus = FiniteNumber(s.body["plus"], check, ptr + "/plus");
    }
    if (s.body.contains("op")) {
        const char* ops = "an operator: ==, !=, <, <=, >, >=, contains or excludes";
        const json& o = s.body["op"];
        // A non-string operator and an unknown one both end up as nullopt, so one report covers
        // the two cases. Without "op" the step keeps the operator it was constructed with.
        auto op = o.is_string() ? Comparison::Parse(o.get<std::string>()) : std::nullopt;
        if (!op) check.Expected(ptr + "/op", ops, o);
        s.op = *op;
    }
    // Has to come after "op" is read, because it depends on the final operator. For example,
    // {"op": "<", "value": "5"} is refused since "5" is a string. The type of a remembered value
    // is not checked here, as only its name is known while parsing.
    if (literal && Comparison::IsOrdering(s.op) && !s.value.is_number())
        check.Expected(ptr + "/value",
                       std::string("a number to compare with ") + Comparison::Name(s.op), s.value);
    if (s.body.contains("tolerance"))
        s.tolerance = check.Number(s.body["tolerance"], ptr + "/tolerance", 0);
    if (withTimeout && s.body.contains("timeout"))
        s.timeout = check.Number(s.body["timeout"], ptr + "/timeout", 0);
    // The upper limit gets a test of its own because the Number call above is passed only the 0.
    if (s.timeout > kMaxSeconds)
        check.Expected(ptr + "/timeout", "at most " + json(kMaxSeconds).dump() + " seconds",
                       s.body["timeout"]);
}

// Reads three finite numbers within kMaxCoordinate. `what` is the caller's description of the
// value, so the same code can report a bad position or bad angles.
Vector3 Vector(const json& j, const SchemaCheck& check, const std::string& ptr, const char* what) {
    bool ok = j.is_array() && j.size() == 3;
    // `ok` guards each pass, so the elements are indexed only when the array has exactly three,
    // and the loop stops at the first bad one. Range is tested on the doubles, before they are
    // narrowed to float.
    for (size_t i = 0; ok && i < 3; ++i)
        ok = j[i].is_number() && std::isfinite(j[i].get<double>()) &&
             std::fabs(j[i].get<double>()) <= kMaxCoordinate;
    if (!ok) check.Expected(ptr, what, j);
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// "position", "rotation" and "space" of move and instantiate.
void ParsePose(ScenarioStep& s, const SchemaCheck& check, const std::string& ptr) {
    // A missing member leaves its field unset, which lets the move step detect afterwards that
    // neither a position nor a rotation was given.
    if (s.body.contains("position"))
        s.position = Vector(s.body["position"], check, ptr + "/position", "a position [x, y, z]");
    if (s.body.contains("rotation"))
        s.rotation = Vector(s.body["rotation"], check, ptr + "/rotation",
                            "Euler angles [x, y, z] in degrees");
    if (s.body.contains("space")) {
        const json& space = s.body["space"];
        // Comparing json with a string is also valid for other types and simply finds them
        // unequal, so a number or null is reported here too.
        if (space != "world" && space != "local")
            check.Expected(ptr + "/space", "\"world\" or \"local\"", space);
        s.local = space == "local";
    }
}

// Fills either the field address or the static name, never both. The new value is taken over as it
// stands, with no check of its type against the target.
void ParseSet(ScenarioStep& s, const SchemaCheck& check, const std::string& ptr) {
    check.Members(s.body, ptr, {"value"}, {"field", "static"});
    const bool field = s.body.contains("field");
    // Equal flags mean that both names are present or both are missing, so one comparison refuses
    // the two cases.
    if (field == s.body.contains("static"))
        check.Fail(ptr, "a set step names a \"field\" or a \"static\"");
    if (field) {
        s.field = FieldAddress::Parse(s.body["field"], check, ptr + "/field", true);
    } else {
        s.staticName = check.StaticName(s.body["static"], ptr + "/static");
    }
    s.value = s.body["value"];
}

// A template by name ("ZombieSniper" is templates/ZombieSniper.json) or by its file under the
// content folder; it stays inside that folder.
std::string TemplateFile(const json& j, const SchemaCheck& check, const std::string& ptr) {
    const std::string& name =
        check.String(j, ptr, "a template name (\"ZombieSniper\") or file (\"templates/X.json\")");
    // A slash or a ".json" ending marks a file, which is returned unchanged; other names get the
    // folder and the extension added. "a.json" has 6 characters and counts as a file, while a bare
    // ".json" has 5 and is treated as a name.
    const bool file = name.find('/') != std::string::npos ||
                      (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0);
    bool inside = !name.empty() && name[0] != '/';
    // Walks the parts between slashes and refuses one that is exactly "..". For "a/../b" the parts
    // begin at 0, 2 and 5, and the second one stops the loop. A name like "a..b" passes, as only
    // whole parts are compared. The last part has no slash after it, so min() turns npos into the
    // length. The bound start <= size keeps compare() from throwing out_of_range.
    for (size_t start = 0; inside && start <= name.size();) {
        const size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0) inside = false;
        start = end + 1;
    }
    if (!inside) check.Fail(ptr, "expected a template inside the content folder, got " + j.dump());
    return file ? name : "templates/" + name + ".json";
}

void ParseInstantiate(ScenarioStep& s, const SchemaCheck& check, const std::string& ptr) {
    check.Members(s.body, ptr, {"template"}, {"parent", "position", "rotation", "space", "name"});
    s.templateFile = TemplateFile(s.body["template"], check, ptr + "/template");
    if (s.body.contains("parent")) s.parent = check.Path(s.body["parent"], ptr + "/parent");
    if (s.body.contains("name")) {
        s.newName = check.String(s.body["name"], ptr + "/name", "an object name");
        // Slashes separate the parts of an object path, so a name containing one could not be told
        // apart from two levels.
        if (s.newName.empty() || s.newName.find('/') != std::string::npos)
            check.Expected(ptr + "/name", "an object name without '/'", s.body["name"]);
    }
    ParsePose(s, check, ptr);
    // Runs after both "parent" and the pose are read, because it combines the two: without a
    // parent there is nothing for a local pose to be relative to.
    if (s.local && s.parent.empty()) check.Fail(ptr + "/space", "a local pose needs a \"parent\"");
}

// Reads a pair of finite numbers of at most 1e6 in absolute value. Negative values are accepted,
// which ParseDrag needs when the pair is an offset and not a point.
Vector2 Point(const json& j, const SchemaCheck& check, const std::string& ptr) {
    const char* what = "a screen point [x, y] in pixels";
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        check.Expected(ptr, what, j);
    const double x = j[0].get<double>(), y = j[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6)
        check.Expected(ptr, what, j);
    return {static_cast<float>(x), static_cast<float>(y)};
}

// {"id", "at" | "zone"}; `whereRequired` false lets the point default to the finger's last one.
void ParseFinger(ScenarioStep& s, const SchemaCheck& check, const std::string& ptr,
                 bool whereRequired) {
    check.Members(s.body, ptr, {}, {"id", "at", "zone"});
    // Without "id" the finger number the step was constructed with stays in place.
    if (s.body.contains("id"))
        s.finger = static_cast<int>(check.Whole(s.body["id"], ptr + "/id", 0, kMaxFinger));
    if (s.body.contains("at") && s.body.contains("zone"))
        check.Fail(ptr, "give \"at\" or \"zone\", not both");
    if (s.body.contains("at")) s.at = Point(s.body["at"], check, ptr + "/at");
    if (s.body.contains("zone")) s.object = check.Path(s.body["zone"], ptr + "/zone");
    // `at` and `object` are tested after both were read, so either one satisfies the requirement.
    // Only touchUp passes false and may leave out both.
    if (whereRequired && !s.at && s.object.empty())
        check.Fail(ptr, "missing member \"at\" (a screen point) or \"zone\" (a touch zone)");
}

// Takes one start and one end, each in one of two forms. For {"from": [100, 200], "by": [0, 50]}
// the result is at = (100, 200), by = true, to = (0, 50) and frames = 10.
void ParseDrag(ScenarioStep& s, const SchemaCheck& check, const std::string& ptr) {
    check.Members(s.body, ptr, {}, {"id", "from", "zone", "to", "by", "frames"});
    if (s.body.contains("id"))
        s.finger = static_cast<int>(check.Whole(s.body["id"], ptr + "/id", 0, kMaxFinger));
    const bool from = s.body.contains("from"), zone = s.body.contains("zone");
    // As in ParseSet, equal flags cover both "neither" and "both".
    if (from == zone) check.Fail(ptr, "a drag starts at \"from\" (a screen point) or in \"zone\"");
    if (from) s.at = Point(s.body["from"], check, ptr + "/from");
    if (zone) s.object = check.Path(s.body["zone"], ptr + "/zone");
    const bool to = s.body.contains("to");
    if (to == s.body.contains("by"))
        check.Fail(ptr, "a drag ends at \"to\" (a screen point) or moves \"by\" an offset");
    // `to` holds a screen point or an offset depending on this flag, so a reader of the step must
    // look at `by` before using `to`.
    s.by = !to;
    s.to = Point(s.body[to ? "to" : "by"], check, ptr + (to ? "/to" : "/by"));
    s.frames = s.body.contains("frames")
                   ? check.Whole(s.body["frames"], ptr + "/frames", 1, kMaxDragFrames)
                   : 10;
}

// Only validates; the caller has already stored the argument. Whole numbers must fit in 32 bits,
// while a number written with a fraction or exponent only has to be finite. So 3000000000 is
// refused and 3000000000.0 is accepted.
void CheckArg(const json& a, const SchemaCheck& check, const std::string& ptr) {
    const char* what = "an argument: null, a boolean, a number, a string or {\"object\": path}";
    if (a.is_null() || a.is_boolean() || a.is_string()) return;
    // Tested before is_number(), which is true for integers as well and would let them skip the
    // 32-bit range check.
    if (a.is_number_integer()) {
        check.Whole(a, ptr, std::numeric_limits<int32_t>::min(),
                    std::numeric_limits<int32_t>::max());
        return;
    }
    if (a.is_number()) {
        if (!std::isfinite(a.get<double>())) check.Expected(ptr, what, a);
        return;
    }
    if (a.is_object() && a.size() == 1 && a.contains("object")) {
        check.Path(a["object"], ptr + "/object");
        return;
    }
    check.Expected(ptr, what, a);
}

}  // namespace

ScenarioStep ScenarioStep::Parse(const json& j, const SchemaCheck& check, size_t index) {
    ScenarioStep s;
    // The index and pointer are set before the first check, so that even a step that is not an
    // object can be reported by its position in the list.
    s.index = index;
    s.pointer = "/steps/" + std::to_string(index);
    const std::string what = std::string("a step: an object with one of ") + kStepKindList;
    check.Object(j, s.pointer, what);
    // The one member name is the kind, so {"load": "A", "advance": {"frames": 1}} is ambiguous and
    // {} says nothing. The report lists the names found, or "none". Past this point j.begin() is
    // known to be valid.
    if (j.size() != 1) {
        std::string names;
        for (auto it = j.begin(); it != j.end(); ++it)
            names += (names.empty() ? "" : ", ") + it.key();
        check.Fail(s.pointer, "a step has exactly one member naming its kind (" +
                                  std::string(kStepKindList) + "), got " +
                                  (j.empty() ? std::string("none") : names));
    }
    s.name = j.begin().key();
    const StepKindName* found = nullptr;
    for (const auto& k : kStepKinds)
        if (s.name == k.name) found = &k;
    const std::string ptr = s.pointer + "/" + SchemaCheck::Token(s.name);
    if (!found)
        check.Fail(ptr, "unknown step kind \"" + s.name + "\" (expected " + kStepKindList + ")");
    s.kind = found->kind;
    s.body = j.begin().value();

    switch (s.kind) {
        case StepKind::Prefs:
            ParsePrefs(s, check, ptr);
            break;
        case StepKind::Statics:
            // Only the outer shape is checked; the names and values inside are left in `body`
            // unexamined.
            check.Object(s.body, ptr, "an object of \"Class.static\": value");
            break;
        case StepKind::Settings:
            check.Object(s.body, ptr, "an object of settings");
            // Nulls, arrays and nested objects are refused, so each setting is a single plain
            // value.
            for (auto it = s.body.begin(); it != s.body.end(); ++it)
                if (!it->is_string() && !it->is_number() && !it->is_boolean())
                    check.Expected(ptr + "/" + SchemaCheck::Token(it.key()),
                                   "a string, number or boolean setting", *it);
            break;
        case StepKind::Clock: {
            const char* form = "a date and time \"YYYY-MM-DD HH:MM:SS\" or a date \"YYYY-MM-DD\"";
            // A body that is not a string becomes nullopt, the same result as a text that does not
            // parse, and both get one report.
            auto t = s.body.is_string() ? DateTime::Parse(s.body.get<std::string>()) : std::nullopt;
            if (!t) check.Expected(ptr, form, s.body);
            s.clock = *t;
            break;
        }
        case StepKind::Web:
            ParseWeb(s, check, ptr);
            break;
        case StepKind::Load:
            // The JSON type selects the field: a non-empty string is a scene name, a whole number
            // from 0 up is a build index. An empty string matches neither branch and reaches the
            // error.
            if (s.body.is_string() && !s.body.get<std::string>().empty())
                s.scene = s.body.get<std::string>();
            else if (s.body.is_number_integer())
                s.sceneIndex = static_cast<int>(
                    check.Whole(s.body, ptr, 0, std::numeric_limits<int32_t>::max()));
            else
                check.Expected(ptr, "a scene name or a build index", s.body);
            break;
        case StepKind::Advance:
            check.Object(s.body, ptr, "{\"frames\": n} or {\"seconds\": x}");
            // Requiring a size of 1 refuses a step that gives both frames and seconds. Zero frames
            // is within the accepted range.
            if (s.body.size() == 1 && s.body.contains("frames")) {
                s.frames = check.Whole(s.body["frames"], ptr + "/frames", 0, kMaxFrames);
            } else if (s.body.size() == 1 && s.body.contains("seconds")) {
                s.seconds = check.Number(s.body["seconds"], ptr + "/seconds", 0);
                if (s.seconds > kMaxSeconds)
                    check.Expected(ptr + "/seconds", "at most " + json(kMaxSeconds).dump(),
                                   s.body["seconds"]);
            } else {
                check.Expected(ptr, "{\"frames\": n} or {\"seconds\": x}", s.body);
            }
            break;
        case StepKind::Until:
            ParseComparison(s, check, ptr, true);
            break;
        case StepKind::Expect:
            ParseComparison(s, check, ptr, false);
            break;
        case StepKind::Print:
            // The body is the query itself, so the pointer gets no "/query" suffix, unlike in
            // remember, until and expect.
            s.query = ScenarioQuery::Parse(s.body, check, ptr);
            break;
        case StepKind::Remember:
            check.Members(s.body, ptr, {"as", "query"});
            s.as = check.String(s.body["as"], ptr + "/as", "a name for the value");
            if (s.as.empty()) check.Expected(ptr + "/as", "a non-empty name", s.body["as"]);
            s.query = ScenarioQuery::Parse(s.body["query"], check, ptr + "/query");
            break;
        case StepKind::Set:
            ParseSet(s, check, ptr);
            break;
        case StepKind::SetActive:
            check.Members(s.body, ptr, {"object", "value"});
            s.object = check.Path(s.body["object"], ptr + "/object");
            if (!s.body["value"].is_boolean())
                check.Expected(ptr + "/value", "a boolean", s.body["value"]);
            s.value = s.body["value"];
            break;
        case StepKind::Move:
            check.Members(s.body, ptr, {"object"}, {"position", "rotation", "space"});
            s.object = check.Path(s.body["object"], ptr + "/object");
            ParsePose(s, check, ptr);
            // Possible only after ParsePose has run. It stops a move that names an object, or a
            // "space", but changes nothing.
            if (!s.position && !s.rotation)
                check.Fail(ptr, "a move gives a \"position\", a \"rotation\" or both");
            break;
        case StepKind::Destroy:
            s.object = check.Path(s.body, ptr);
            break;
        case StepKind::Instantiate:
            ParseInstantiate(s, check, ptr);
            break;
        case StepKind::TimeScale: {
            // The -1 for a value that is not a number falls outside the range below. The range
            // test is written as a negation so that a NaN, for which both comparisons are false,
            // is rejected too.
            const double scale = s.body.is_number() ? s.body.get<double>() : -1;
            if (!(scale >= 0 && scale <= kMaxTimeScale))
                check.Expected(ptr, "a time scale from 0 to " + std::to_string(kMaxTimeScale),
                               s.body);
            s.timeScale = static_cast<float>(scale);
            break;
        }
        case StepKind::Call:
            check.Members(s.body, ptr, {"object", "method"}, {"component", "arg"});
            s.object = check.Path(s.body["object"], ptr + "/object");
            s.method = check.String(s.body["method"], ptr + "/method", "an operation name");
            if (s.body.contains("component"))
                s.component =
                    check.String(s.body["component"], ptr + "/component", "a component type");
            // `arg` is set only when present, and an explicit null passes CheckArg as a valid
            // argument.
            if (s.body.contains("arg")) {
                s.arg = s.body["arg"];
                CheckArg(s.arg, check, ptr + "/arg");
            }
            break;
        case StepKind::TouchDown:
        case StepKind::TouchMove:
        case StepKind::Touch:
            ParseFinger(s, check, ptr, true);
            break;
        case StepKind::TouchUp:
            ParseFinger(s, check, ptr, false);
            break;
        case StepKind::Drag:
            ParseDrag(s, check, ptr);
            break;
        case StepKind::MouseMove:
            s.at = Point(s.body, check, ptr);
            break;
        case StepKind::Back:
            // Back carries no data, so true is the one accepted body; 1 and "true" differ from it
            // in JSON type and are refused.
            if (s.body != true) check.Expected(ptr, "true", s.body);
            break;
        case StepKind::Press:
        case StepKind::Release:
        case StepKind::Click:
            s.object = check.Path(s.body, ptr);
            break;
    }
    return s;
}

}  // namespace vx
