/*
 * Turns operator texts into Op values and decides whether a JSON value stands in that relation to
 * an expected one. Holds is the entry for a whole comparison; it builds each operator on Equal,
 * which walks arrays and objects and leaves numbers that are not both integers to NearlyEqual. An
 * optional tolerance is passed down through each level, so it also applies to numbers deep inside
 * a structure.
 */
#include "platform/scenario/Comparison.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {
constexpr double kAbsoluteTolerance = 1e-4;
constexpr double kRelativeTolerance = 1e-6;

bool BothIntegers(const nlohmann::json& a, const nlohmann::json& b) {
    return a.is_number_integer() && b.is_number_integer();
}
}  // namespace

std::optional<Comparison::Op> Comparison::Parse(const std::string& text) {
    if (text == "==") return Op::Equal;
    if (text == "!=") return Op::NotEqual;
    if (text == "<") return Op::Less;
    if (text == "<=") return Op::LessEqual;
    if (text == ">") return Op::Greater;
    if (text == ">=") return Op::GreaterEqual;
    if (text == "contains") return Op::Contains;
    if (text == "excludes") return Op::Excludes;
    return std::nullopt;
}

const char* Comparison::Name(Op op) {
    switch (op) {
        case Op::Equal:
            return "==";
        case Op::NotEqual:
            return "!=";
        case Op::Less:
            return "<";
        case Op::LessEqual:
            return "<=";
        case Op::Greater:
            return ">";
        case Op::GreaterEqual:
            return ">=";
        case Op::Contains:
            return "contains";
        case Op::Excludes:
            return "excludes";
    }
    return "?";
}

bool Comparison::NearlyEqual(double a, double b) {
    // Settles equal infinities, whose difference is not a number; after this, any value that is
    // not finite is unequal.
    if (a == b) return true;
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    // The two limits meet at a magnitude of 100. At 5 the tolerance is 0.0001, at 1000 it is about
    // 0.001, so 1000 and 1000.0005 are equal.
    const double tol =
        std::max(kAbsoluteTolerance, kRelativeTolerance * std::max(std::fabs(a), std::fabs(b)));
    return std::fabs(a - b) <= tol;
}

bool Comparison::Equal(const nlohmann::json& a, const nlohmann::json& b,
                       std::optional<double> tolerance) {
    // Numbers come before the type check because JSON stores 1 and 1.0 as different types, yet
    // they should match.
    if (a.is_number() && b.is_number()) {
        if (tolerance) return std::fabs(a.get<double>() - b.get<double>()) <= *tolerance;
        // Comparing as integers keeps large values exact, where a double would round them.
        if (BothIntegers(a, b)) return a == b;
        return NearlyEqual(a.get<double>(), b.get<double>());
    }
    if (a.type() != b.type()) return false;
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!Equal(a[i], b[i], tolerance)) return false;
        return true;
    }
    if (a.is_object()) {
        // With equal sizes, finding each key of `a` in `b` proves that `b` has no extra keys.
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !Equal(*it, *other, tolerance)) return false;
        }
        return true;
    }
    return a == b;
}

bool Comparison::Holds(const nlohmann::json& actual, Op op, const nlohmann::json& expected,
                       std::optional<double> tolerance) {
    switch (op) {
        case Op::Equal:
            return Equal(actual, expected, tolerance);
        case Op::NotEqual:
            return !Equal(actual, expected, tolerance);
        case Op::Excludes:
            // Only what could contain the value can lack it.
            if (!actual.is_array() && !(actual.is_string() && expected.is_string())) return false;
            return !Holds(actual, Op::Contains, expected, tolerance);
        case Op::Contains:
            if (actual.is_string() && expected.is_string())
                return actual.get<std::string>().find(expected.get<std::string>()) !=
                       std::string::npos;
            if (actual.is_array())
                return std::any_of(actual.begin(), actual.end(), [&](const nlohmann::json& e) {
                    return Equal(e, expected, tolerance);
                });
            return false;
        default:
            break;
    }
    if (!actual.is_number() || !expected.is_number()) return false;
    // Equality within the tolerance is settled before the order, so the operators agree with each
    // other: 3.00005 against 3 is not greater, but both "<=" and ">=" hold.
    const bool eq = Equal(actual, expected, tolerance);
    const bool less = !eq && actual.get<double>() < expected.get<double>();
    switch (op) {
        case Op::Less:
            return less;
        case Op::LessEqual:
            return less || eq;
        case Op::Greater:
            return !less && !eq;
        case Op::GreaterEqual:
            return !less;
        default:
            return false;
    }
}

}  // namespace vx
