#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vx {

// Fills a display pattern with numbered placeholders: "{0}" takes argument 0 as it is, "{1:00}"
// writes a whole number with at least as many digits as there are zeros; "{{" and "}}" stand
// for braces. Patterns are scene-set, so one that does not fill (an unclosed brace, a number
// past the arguments, another kind of format) gives nothing rather than a half-filled text.
class PlaceholderFormat {
  public:
    using Value = std::variant<int64_t, std::string>;

    static std::optional<std::string> Format(std::string_view pattern,
                                             const std::vector<Value>& args);
};

}  // namespace vx
