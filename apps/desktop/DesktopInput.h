#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace vx {

class InputSystem;

// Turns the window's events into the engine's input, as a phone would give it: the left mouse
// button is a finger (press, drag, release), touches are fingers 0-9, Escape is the back key,
// typing goes to the focused input field. Positions become screen pixels from the bottom-left.
class DesktopInput {
  public:
    static constexpr int kFingers = 10;

    explicit DesktopInput(InputSystem& input) : input_(input) {}

    // `windowPoints` is the window's size in points, `screen` the engine's screen in pixels.
    void Handle(const SDL_Event& event, Vector2 windowPoints, Vector2 screen);
    // Lifts every finger and key, as when the window loses focus.
    void ReleaseAll();

    bool quitRequested() const { return quit_; }
    // The window changed size since the last call.
    bool TakeResize();

  private:
    int FreeSlot() const;
    int SlotOf(int64_t owner) const;
    void Down(int64_t owner, Vector2 at);
    void Move(int64_t owner, Vector2 at);
    void Up(int64_t owner, Vector2 at);
    void Key(SDL_Keycode key, bool down);

    InputSystem& input_;
    // Who holds each finger: the mouse, an SDL finger id, or nobody.
    static constexpr int64_t kNobody = INT64_MIN;
    static constexpr int64_t kMouse = INT64_MIN + 1;
    std::array<int64_t, kFingers> owners_ = [] {
        std::array<int64_t, kFingers> a{};
        a.fill(kNobody);
        return a;
    }();
    std::array<Vector2, kFingers> at_{};
    std::array<bool, kKeyCodeCount> keysDown_{};
    bool quit_ = false;
    bool resized_ = false;
};

}  // namespace vx
