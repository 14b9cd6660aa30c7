/*
 * Converts between KeyCode values and their text names through one table indexed by the enum's
 * numeric value, so both directions agree.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace vx {

namespace {

// Entries must keep the enum's order, since position is the only link: Escape is 1 and kNames[1]
// is "Escape".
constexpr std::array<const char*, kKeyCodeCount> kNames = {
    "None",      "Escape",    "Return",     "Space",       "Backspace",
    "Tab",       "Delete",    "LeftArrow",  "RightArrow",  "UpArrow",
    "DownArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "A",         "B",         "C",          "D",           "E",
    "F",         "G",         "H",          "I",           "J",
    "K",         "L",         "M",          "N",           "O",
    "P",         "Q",         "R",          "S",           "T",
    "U",         "V",         "W",          "X",           "Y",
    "Z",         "Alpha0",    "Alpha1",     "Alpha2",      "Alpha3",
    "Alpha4",    "Alpha5",    "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9"};

}  // namespace

const char* KeyCodeName(KeyCode key) {
    const int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCodeCount ? kNames[i] : "None";
}

bool KeyCodeFromName(const std::string& name, KeyCode& out) {
    // Starts at 1, so "None" returns false like an unknown name. On failure out keeps its old
    // value.
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (name == kNames[i]) {
            out = static_cast<KeyCode>(i);
            return true;
        }
    return false;
}

}  // namespace vx
