/*
 * Hand-built SDL events go through `DesktopInput::Handle`, and the tests then read what
 * `InputSystem` shows. Touches, keys and text are checked only after `engine.Step()`, which brings
 * the sent events into a frame; the quit and resize flags are read straight from `DesktopInput`
 * without a step. Window positions count from the top-left and screen positions from the
 * bottom-left, so expected y values are flipped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/desktop/DesktopInput.h"
#include "platform/core/Core.h"
#include "platform/input/InputSystem.h"

namespace vx {
namespace {

// The window's events as SDL delivers them, fed without a window.
class DesktopInputTest : public ::testing::Test {
  protected:
    // The order matters: `in` refers into `engine`, and `desktop` is built on `in`, so the members
    // must be declared in this order too.
    DesktopInputTest() : engine(Config()), in(*engine.system<InputSystem>()), desktop(in) {}

    static EngineConfig Config() {
        EngineConfig c;
        c.settingsOverrides = {{"screenWidth", 640}, {"screenHeight", 400}};
        return c;
    }
    // The window size in points and the screen size in pixels are equal by default, so one point
    // is one pixel until a test changes `points`.
    void Send(const SDL_Event& e) { desktop.Handle(e, points, {640, 400}); }
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union and motion and button events are laid out differently, so the
        // position must be written through the member that matches the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        Send(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 with y downwards, not in
    // points.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Send(e);
    }
    void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        Send(e);
    }
    void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Send(e);
    }
    // Returns null when no current touch has this number. Tests look the touch up again after each
    // step instead of keeping the pointer.
    const Touch* Finger(int id) const {
        for (const Touch& t : in.touches())
            if (t.fingerId == id) return &t;
        return nullptr;
    }

    Engine engine;
    InputSystem& in;
    DesktopInput desktop;
    Vector2 points{640, 400};
};

TEST_F(DesktopInputTest, TheLeftMouseButtonIsFingerZeroPressDragRelease) {
    Mouse(SDL_MOUSEMOTION, 10, 10);  // moving without a press touches nothing
    engine.Step();
    EXPECT_TRUE(in.touches().empty());

    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    engine.Step();
    ASSERT_NE(Finger(0), nullptr);
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Began);
    // 50 points from the top of a 400-pixel screen is 400 - 50 = 350 from the bottom.
    EXPECT_EQ(Finger(0)->position, Vector2(100, 350)) << "from the bottom-left";
    EXPECT_TRUE(in.GetMouseButtonDown(0)) << "the finger drives the mouse, as on phones";

    Mouse(SDL_MOUSEMOTION, 130, 40);
    engine.Step();
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Moved);
    // The pointer went from y 50 to 40, which is upwards, so the flipped delta is +10.
    EXPECT_EQ(Finger(0)->deltaPosition, Vector2(30, 10));

    Mouse(SDL_MOUSEBUTTONUP, 130, 40);
    engine.Step();
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
    // An ended touch is shown for one frame and is gone after the next step.
    engine.Step();
    EXPECT_TRUE(in.touches().empty());
}

TEST_F(DesktopInputTest, OtherButtonsAndMouseEventsMadeFromTouchesAreNotFingers) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_BUTTON_RIGHT);
    // SDL also makes mouse events out of touches and marks them with this id. Taking them would
    // count one touch twice, as a finger and as the mouse.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    engine.Step();
    EXPECT_TRUE(in.touches().empty());
}

TEST_F(DesktopInputTest, WindowPointsScaleToScreenPixels) {
    points = {320, 200};  // a high-density screen: two pixels a point
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    engine.Step();
    ASSERT_NE(Finger(0), nullptr);
    // The factor is 640 / 320 = 2, so (100, 50) becomes (200, 100) from the top and y 400 - 100 =
    // 300 from the bottom.
    EXPECT_EQ(Finger(0)->position, Vector2(200, 300));
}

TEST_F(DesktopInputTest, TouchesTakeTheLowestFreeFingersUpToTen) {
    Mouse(SDL_MOUSEBUTTONDOWN, 0, 0);
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f);
    engine.Step();
    ASSERT_NE(Finger(1), nullptr) << "the mouse holds finger 0";
    // 0.25 * 640 = 160, and 0.75 * 400 = 300 from the top leaves 100 from the bottom.
    EXPECT_EQ(Finger(1)->position, Vector2(160, 100));
    Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f);
    engine.Step();
    EXPECT_EQ(Finger(1)->position, Vector2(320, 200));

    // Fingers 0 and 1 are held, so eight of these twelve take 2 to 9 and the last four find no
    // number.
    for (int k = 0; k < 12; ++k) Finger(SDL_FINGERDOWN, 100 + k, 0.1f, 0.1f);
    engine.Step();
    EXPECT_EQ(in.touches().size(), 10u) << "ten fingers at most";

    Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f);
    engine.Step();
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Ended);
    // This step clears the ended touch, so the finger 1 found below can only be the new one. All
    // the other numbers are still held.
    engine.Step();
    Finger(SDL_FINGERDOWN, 555, 0.9f, 0.9f);
    engine.Step();
    ASSERT_NE(Finger(1), nullptr) << "a lifted finger's number is free again";
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Began);
}

TEST_F(DesktopInputTest, EscapeIsTheBackKeyAndRepeatsAreNotPresses) {
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    engine.Step();
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape));
    // A repeat leaves the key held without counting as a new press.
    Key(SDL_KEYDOWN, SDLK_ESCAPE, true);
    engine.Step();
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(in.GetKey(KeyCode::Escape));
    Key(SDL_KEYUP, SDLK_ESCAPE);
    engine.Step();
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Escape));
    Key(SDL_KEYDOWN, SDLK_F13);  // not a key of the game
    engine.Step();
    EXPECT_TRUE(in.StateJson()["keys"]["held"].empty());
}

TEST_F(DesktopInputTest, TypingReachesTheInputStringWithBackspaceAndReturn) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The text is UTF-8: one byte for the first letter and two for the second, and it must come
    // out unchanged.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "J\xC3\xA9");
    Send(e);
    Key(SDL_KEYDOWN, SDLK_BACKSPACE);
    engine.Step();
    // Backspace is appended as a character after the text, in the order of the events, and does
    // not erase anything.
    EXPECT_EQ(in.inputString(), "J\xC3\xA9\b");
    Key(SDL_KEYUP, SDLK_BACKSPACE);
    Key(SDL_KEYDOWN, SDLK_RETURN);
    engine.Step();
    // The string starts empty in each frame and a key release adds nothing, so only the return is
    // left.
    EXPECT_EQ(in.inputString(), "\n");
}

TEST_F(DesktopInputTest, LosingFocusLiftsFingersAndKeys) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Key(SDL_KEYDOWN, SDLK_a);
    engine.Step();
    // The releases may go to another window, so losing focus has to end what is held: the touch as
    // canceled, the key as released.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    engine.Step();
    ASSERT_NE(Finger(0), nullptr);
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Canceled);
    EXPECT_TRUE(in.GetKeyUp(KeyCode::A));
    Mouse(SDL_MOUSEBUTTONUP, 10, 10);  // the release that comes late is nobody's
    engine.Step();
    EXPECT_TRUE(in.touches().empty());
}

TEST_F(DesktopInputTest, ReportsClosingAndResizingOnce) {
    EXPECT_FALSE(desktop.quitRequested());
    Window(SDL_WINDOWEVENT_SIZE_CHANGED);
    EXPECT_TRUE(desktop.TakeResize());
    // Taking the resize also clears it, so one size change is reported once.
    EXPECT_FALSE(desktop.TakeResize());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    EXPECT_TRUE(desktop.quitRequested());
}

}  // namespace
}  // namespace vx
