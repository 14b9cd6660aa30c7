#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace vx {

class SchemaCheck;

// A part of a query's value, as a query's "member" names it: a key of an object ("name"), a
// position in an array (0), a letter for the parts of vectors, colours and rectangles ("x",
// "y", "z", "w"; "r", "g", "b", "a"; "width", "height"), or a list of these, outermost first
// (["state", "name"]).
class ValueMember {
  public:
    // ContentError at `ptr` when `j` is none of those forms.
    static ValueMember Parse(const nlohmann::json& j, const SchemaCheck& check,
                             const std::string& ptr);

    bool empty() const { return steps_.empty(); }
    // The part of `value`; ScenarioError when the value has no such part.
    nlohmann::json Apply(const nlohmann::json& value) const;

  private:
    using Step = std::variant<std::string, size_t>;
    static std::string Describe(const Step& s);
    std::vector<Step> steps_;
};

}  // namespace vx
