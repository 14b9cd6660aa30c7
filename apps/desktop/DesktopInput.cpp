/*
 * Translates SDL events into touches, keys and text for the engine's InputSystem. Handle converts
 * positions to engine pixels and passes presses, drags and releases on to Down, Move, Up and Key.
 * These keep a table of who holds each finger slot and which keys are down, so the engine gets a
 * release only for a press it was given. Quit and resize are merely flagged here, for the caller
 * to collect after the events.
 */
#include "apps/desktop/DesktopInput.h"

#include "platform/input/InputSystem.h"

namespace vx {

namespace {

// Letters and digits are mapped by offset, so KeyCode must keep each range contiguous and in
// order: SDLK_c is 2 past SDLK_a and becomes KeyCode::A + 2. A key with no counterpart becomes
// None, which Key drops.
KeyCode ToKeyCode(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            return KeyCode::None;
    }
}

}  // namespace

// Takes the lowest free slot, so numbers are reused: with 0 and 2 held, the next finger is 1.
int DesktopInput::FreeSlot() const {
    for (int i = 0; i < kFingers; ++i)
        if (owners_[static_cast<size_t>(i)] == kNobody) return i;
    return -1;
}

// The -1 lets Move and Up ignore an owner that holds no slot, such as a mouse moving with its
// button up.
int DesktopInput::SlotOf(int64_t owner) const {
    for (int i = 0; i < kFingers; ++i)
        if (owners_[static_cast<size_t>(i)] == owner) return i;
    return -1;
}

void DesktopInput::Down(int64_t owner, Vector2 at) {
    // A repeated press by an owner already down counts as a drag, so no owner ever holds two
    // slots.
    if (SlotOf(owner) >= 0) return Move(owner, at);
    const int slot = FreeSlot();
    if (slot < 0) return;  // an eleventh finger is not seen, as on phones
    owners_[static_cast<size_t>(slot)] = owner;
    at_[static_cast<size_t>(slot)] = at;
    input_.TouchDown(slot, at);
}

void DesktopInput::Move(int64_t owner, Vector2 at) {
    const int slot = SlotOf(owner);
    if (slot < 0) return;
    at_[static_cast<size_t>(slot)] = at;
    input_.TouchMove(slot, at);
}

void DesktopInput::Up(int64_t owner, Vector2 at) {
    const int slot = SlotOf(owner);
    if (slot < 0) return;
    owners_[static_cast<size_t>(slot)] = kNobody;
    input_.TouchUp(slot, at);
}

void DesktopInput::Key(SDL_Keycode k, bool down) {
    const KeyCode key = ToKeyCode(k);
    const auto i = static_cast<size_t>(key);
    // The bounds test must precede the lookup. A state that does not change is dropped, including
    // the real key-up that arrives after ReleaseAll has already released the key.
    if (key == KeyCode::None || i >= keysDown_.size() || keysDown_[i] == down) return;
    keysDown_[i] = down;
    input_.Key(key, down);
}

// The real releases may go to another window, so held input is ended here. Clearing the tables as
// well means a late release finds nothing to end a second time.
void DesktopInput::ReleaseAll() {
    for (int i = 0; i < kFingers; ++i)
        if (owners_[static_cast<size_t>(i)] != kNobody) {
            owners_[static_cast<size_t>(i)] = kNobody;
            input_.TouchCancel(i);
        }
    for (size_t k = 0; k < keysDown_.size(); ++k)
        if (keysDown_[k]) {
            keysDown_[k] = false;
            input_.Key(static_cast<KeyCode>(k), false);
        }
}

// Reading clears the flag, so several size events in one pump lead to a single resize.
bool DesktopInput::TakeResize() {
    const bool r = resized_;
    resized_ = false;
    return r;
}

void DesktopInput::Handle(const SDL_Event& e, Vector2 points, Vector2 screen) {
    // Window points from the top-left to screen pixels from the bottom-left.
    auto fromWindow = [&](float x, float y) {
        // With a window of 800 x 600 points and a screen of 1600 x 1200 pixels, point (100, 50)
        // becomes (200, 1100). A side of 0 falls back to a scale of 1 instead of dividing by zero.
        const float sx = points.x > 0 ? screen.x / points.x : 1;
        const float sy = points.y > 0 ? screen.y / points.y : 1;
        return Vector2(x * sx, screen.y - y * sy);
    };
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events under this id. Passing them on would make a
            // second finger of the same touch.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Down(kMouse,
                     fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            else
                Up(kMouse,
                   fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Move(kMouse,
                 fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions come as fractions of the window.
            const Vector2 at(e.tfinger.x * screen.x, (1 - e.tfinger.y) * screen.y);
            const int64_t owner = e.tfinger.fingerId;
            // These two values are reserved. An owner equal to kNobody would leave its slot
            // looking free.
            if (owner == kNobody || owner == kMouse) break;
            if (e.type == SDL_FINGERDOWN)
                Down(owner, at);
            else if (e.type == SDL_FINGERMOTION)
                Move(owner, at);
            else
                Up(owner, at);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Only real presses and releases count as keys; held-down typing still repeats through
            // the text events below.
            if (e.key.repeat) break;
            Key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            input_.Text(e.text.text);
            break;
        default:
            break;
    }
}

}  // namespace vx
