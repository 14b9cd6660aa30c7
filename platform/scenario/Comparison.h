#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace vx {

// How scenario `expect` and `until` steps compare a query's value with the expected one.
// Game values are mostly 32-bit floats read back as doubles (0.1f is 0.100000001...), so
// numbers that are not both integers are equal within a tolerance: 1e-4, or 1e-6 of the larger
// magnitude when that is more. Arrays and objects compare element by element with the same rule.
// A scenario may give its own tolerance instead: then any two numbers, integers too, are equal
// when they differ by at most that much.
class Comparison {
  public:
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains, Excludes };

    static std::optional<Op> Parse(const std::string& text);
    static const char* Name(Op op);
    static bool IsOrdering(Op op) {
        return op != Op::Equal && op != Op::NotEqual && op != Op::Contains && op != Op::Excludes;
    }

    // Ordering needs two numbers and is false otherwise. Contains: a substring of a string, or
    // an element of an array; excludes: a string or an array that does not contain it. `tolerance`
    // replaces the default rule for numbers.
    static bool Holds(const nlohmann::json& actual, Op op, const nlohmann::json& expected,
                      std::optional<double> tolerance = std::nullopt);
    static bool Equal(const nlohmann::json& a, const nlohmann::json& b,
                      std::optional<double> tolerance = std::nullopt);
    static bool NearlyEqual(double a, double b);
};

}  // namespace vx
