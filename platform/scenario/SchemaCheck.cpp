/*
 * Checks parsed JSON one value at a time and throws on the first mismatch, so a caller may use a
 * returned value without testing it again. The typed checks report a wrong kind through Expected,
 * which adds the kind found and hands over to Fail, the single place that throws. Callers pass the
 * JSON pointer of each value along, since a JSON value does not know its own position.
 */
#include "platform/scenario/SchemaCheck.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ContentError.h"
#include "platform/core/InputFile.h"
#include "platform/core/Reflection.h"

namespace vx {

void SchemaCheck::Fail(const std::string& ptr, const std::string& what) const {
    throw ContentError(file_, ptr, what);
}

void SchemaCheck::Expected(const std::string& ptr, const std::string& what,
                           const nlohmann::json& got) const {
    Fail(ptr, "expected " + what + ", got " + JsonTypeName(got));
}

std::string SchemaCheck::Token(const std::string& key) {
    return InputFile::PointerToken(key);
}

void SchemaCheck::Object(const nlohmann::json& j, const std::string& ptr,
                         const std::string& what) const {
    if (!j.is_object()) Expected(ptr, what, j);
}

// A missing member is reported at the object's own pointer, an unknown one at the member's: key
// "a/b" under "/steps/0" gives "/steps/0/a~1b". Missing members are looked for first, in the order
// of `required`.
void SchemaCheck::Members(const nlohmann::json& j, const std::string& ptr,
                          std::initializer_list<const char*> required,
                          std::initializer_list<const char*> optional) const {
    std::string names;
    for (const char* r : required) names += std::string(names.empty() ? "" : ", ") + r;
    for (const char* o : optional) names += std::string(names.empty() ? "" : ", ") + o;
    Object(j, ptr, "an object with " + names);
    for (const char* r : required)
        if (!j.contains(r)) Fail(ptr, std::string("missing member \"") + r + "\"");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto named = [&](const char* n) { return it.key() == n; };
        if (std::none_of(required.begin(), required.end(), named) &&
            std::none_of(optional.begin(), optional.end(), named))
            Fail(ptr + "/" + Token(it.key()),
                 "unknown member \"" + it.key() + "\" (expected " + names + ")");
    }
}

// The reference points into `j`, so it holds only while `j` lives unchanged; Path and StaticName
// pass the same reference on.
const std::string& SchemaCheck::String(const nlohmann::json& j, const std::string& ptr,
                                       const std::string& what) const {
    if (!j.is_string()) Expected(ptr, what, j);
    return j.get_ref<const std::string&>();
}

const std::string& SchemaCheck::Path(const nlohmann::json& j, const std::string& ptr) const {
    const std::string& s = String(j, ptr, "an object path such as \"/Canvas/Button\"");
    if (s.size() < 2 || s[0] != '/')
        Fail(ptr, "expected an object path starting with '/', got " + j.dump());
    return s;
}

const std::string& SchemaCheck::StaticName(const nlohmann::json& j, const std::string& ptr) const {
    const std::string& s = String(j, ptr, "\"Class.static\"");
    const auto dot = s.find('.');
    // Only the first dot is looked at: ".x" and "A." fail, while "A.b.c" passes.
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size())
        Fail(ptr, "expected \"Class.static\", got " + j.dump());
    return s;
}

int64_t SchemaCheck::Whole(const nlohmann::json& j, const std::string& ptr, int64_t min,
                           int64_t max) const {
    const std::string what =
        "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    // A number written as 3.0 is stored as floating point and is refused here.
    if (!j.is_number_integer()) Expected(ptr, what, j);
    // Must come before the signed conversion: 18446744073709551615 would turn into -1 there and
    // pass a range that starts at -1.
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(max))
        Expected(ptr, what, j);
    const int64_t v = j.get<int64_t>();
    if (v < min || v > max) Expected(ptr, what, j);
    return v;
}

double SchemaCheck::Number(const nlohmann::json& j, const std::string& ptr, double min) const {
    const std::string what = "a number of at least " + nlohmann::json(min).dump();
    if (!j.is_number()) Expected(ptr, what, j);
    const double d = j.get<double>();
    // NaN compares false with everything, so `d < min` alone would let it through.
    if (!std::isfinite(d) || d < min) Expected(ptr, what, j);
    return d;
}

}  // namespace vx
