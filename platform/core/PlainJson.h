#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

namespace vx {

// A quick reader for the plain JSON that content files are: ASCII outside comments, strings with
// the short escapes only, numbers that fit their type, at most `maxDepth` arrays and objects
// deep. It gives up (false, `out` unspecified) on anything else, well-formed or not, and the
// caller then parses with nlohmann's parser, which also words the errors. What it does read, it
// reads into the very document nlohmann's parser makes (comments skipped, the last of equal keys
// kept, integers as signed or unsigned, the rest as doubles rounded the same), in a fraction of
// the time: a level's load used to spend two fifths of itself in the lexer.
bool ReadPlainJson(std::string_view text, int maxDepth, nlohmann::json& out);

// The same document down to each number's type and bits (nlohmann's == takes 1 and 1.0, or 0.0
// and -0.0, for equal).
bool IdenticalJson(const nlohmann::json& a, const nlohmann::json& b);

}  // namespace vx
