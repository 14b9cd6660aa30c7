#pragma once
#include <string>

namespace vx {

// Keys the game and the desktop build use. Escape doubles as the phone's back key.
enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Count
};

constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// Engine-style names ("Escape", "A", "Alpha1"); "None" for values outside the list.
const char* KeyCodeName(KeyCode key);
// False for a name that is not a key (matching is exact, so "escape" is not a key).
bool KeyCodeFromName(const std::string& name, KeyCode& out);

}  // namespace vx
