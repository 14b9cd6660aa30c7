/*
 * Builds the name in one pass over the text, carrying between characters a flag that says whether
 * the next letter or digit starts a new word.
 */
#include "tests/CaseName.h"

#include <cctype>

namespace vx::test {

namespace {

bool IsAlnum(char c) {
    // The cast matters: a negative char handed to std::isalnum is undefined behaviour.
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string CaseName(std::string_view text) {
    std::string name;
    bool separated = true;  // at the start of a word
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!IsAlnum(c)) {
            // A '-' is a sign only before a digit and not right after a letter or digit, so
            // "32-bit" merely splits.
            const bool minus = c == '-' && i + 1 < text.size() && IsDigit(text[i + 1]) &&
                               (i == 0 || !IsAlnum(text[i - 1]));
            if (minus) name += "Minus";
            separated = !minus;
            continue;
        }
        // Numbers apart in the text stay apart in the name.
        if (separated && !name.empty() && IsDigit(name.back()) && IsDigit(c)) name += '_';
        name += separated ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        separated = false;
    }
    return name.empty() ? "Empty" : name;
}

}  // namespace vx::test
