/*
 * Turns a query's member description into a list of steps and later walks a JSON value along them,
 * each step starting from what the previous one reached. Parse settles the form of the steps,
 * while Apply finds out whether a given value has such parts, because the same letter or key can
 * fit one value and not another.
 */
#include "platform/scenario/ValueMember.h"

#include <limits>

#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/SchemaCheck.h"

namespace vx {

namespace {

struct Letter {
    const char* name;
    size_t index;
};
// Vectors [x, y, z(, w)], colours [r, g, b, a], rectangles [x, y, width, height].
constexpr Letter kLetters[] = {{"x", 0}, {"y", 1}, {"z", 2}, {"w", 3},     {"r", 0},
                               {"g", 1}, {"b", 2}, {"a", 3}, {"width", 2}, {"height", 3}};

constexpr const char* kForms =
    "a member: a key, a position in an array, a letter (x, y, z, w, r, g, b, a, width, height) "
    "or a list of these";

}  // namespace

ValueMember ValueMember::Parse(const nlohmann::json& j, const SchemaCheck& check,
                               const std::string& ptr) {
    ValueMember m;
    // Takes a single step only, so a list inside a list is refused. Positions run from 0 to
    // 2147483647.
    const auto one = [&](const nlohmann::json& e, const std::string& eptr) {
        if (e.is_string() && !e.get<std::string>().empty())
            m.steps_.emplace_back(e.get<std::string>());
        else if (e.is_number_integer())
            m.steps_.emplace_back(
                static_cast<size_t>(check.Whole(e, eptr, 0, std::numeric_limits<int32_t>::max())));
        else
            check.Expected(eptr, kForms, e);
    };
    if (j.is_array()) {
        if (j.empty()) check.Expected(ptr, kForms, j);
        for (size_t i = 0; i < j.size(); ++i) one(j[i], ptr + "/" + std::to_string(i));
    } else {
        one(j, ptr);
    }
    return m;
}

std::string ValueMember::Describe(const Step& s) {
    if (const auto* key = std::get_if<std::string>(&s)) return "'" + *key + "'";
    return std::to_string(std::get<size_t>(s));
}

// Without steps the whole value comes back. The walk moves a pointer through `value` and copies
// only the part it ends on.
nlohmann::json ValueMember::Apply(const nlohmann::json& value) const {
    const nlohmann::json* v = &value;
    for (const Step& s : steps_) {
        const nlohmann::json* next = nullptr;
        if (v->is_object()) {
            // In an object "x" is an ordinary key; the letters count only for arrays, and a
            // position finds nothing here.
            if (const auto* key = std::get_if<std::string>(&s))
                if (auto it = v->find(*key); it != v->end()) next = &*it;
        } else if (v->is_array()) {
            // The largest size_t stands for "no position" and fails the bounds test below, as a
            // letter beyond the end does: "a" is 3, so [1, 0, 0] has no such member.
            size_t index = std::numeric_limits<size_t>::max();
            if (const auto* i = std::get_if<size_t>(&s)) index = *i;
            if (const auto* key = std::get_if<std::string>(&s))
                for (const Letter& l : kLetters)
                    if (*key == l.name) index = l.index;
            if (index < v->size()) next = &(*v)[index];
        }
        if (!next) throw ScenarioError("the value " + v->dump() + " has no member " + Describe(s));
        v = next;
    }
    return *v;
}

}  // namespace vx
