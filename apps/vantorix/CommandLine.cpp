/*
 * Sorts arguments into plain words and known options with one value each, and stops at the first
 * mistake with a message that names the command.
 */
#include "apps/vantorix/CommandLine.h"

#include <algorithm>

namespace vx {

CommandLine CommandLine::Parse(const std::string& command, const std::vector<std::string>& args,
                               std::initializer_list<Option> options) {
    CommandLine line;
    auto fail = [&](const std::string& what) {
        line.error_ = command + ": " + what;
        return line;
    };
    bool plain = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // After a bare "--" everything is a word, even text that starts with dashes.
        if (plain || a.rfind("--", 0) != 0) {
            line.words_.push_back(a);
            continue;
        }
        if (a == "--") {
            plain = true;
            continue;
        }
        const auto known = std::find_if(options.begin(), options.end(),
                                        [&](const Option& o) { return a == o.name; });
        if (known == options.end()) return fail("unknown option '" + a + "'");
        // A following option is not taken as the value, so "--a --b" fails, while "-5" is
        // accepted.
        if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0)
            return fail(a + " needs " + known->value);
        if (line.Value(a)) return fail(a + " is given twice");
        line.values_.emplace_back(a, args[++i]);
    }
    return line;
}

// The pointer leads into this object's own list and is null for an option not given.
const std::string* CommandLine::Value(const std::string& name) const {
    for (const auto& [n, v] : values_)
        if (n == name) return &v;
    return nullptr;
}

}  // namespace vx
