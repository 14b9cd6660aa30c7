/*
 * The tests feed raw touch, key and mouse events into InputSystem and read the outcome through the
 * static Input calls. Events wait in a queue until engine.Step() starts a new frame, so a test
 * queues, steps and then reads. Began, Ended, key-down, key-up, deltas and axes describe a single
 * frame and are gone after the next step, while held keys and positions carry over. Later changes
 * to a finger or key may be held back a frame so that its press is not lost.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace vx {
namespace {

using ::testing::ElementsAre;

class InputSystemTest : public ::testing::Test {
  protected:
    // The engine must stay declared before the reference, because members are initialised in this
    // order and the reference is fetched from the engine.
    Engine engine;
    InputSystem& input = *engine.system<InputSystem>();
};

TEST_F(InputSystemTest, ATouchGoesThroughItsPhasesAndIsGoneTheFrameAfterItEnds) {
    input.TouchDown(3, {100, 200});
    EXPECT_EQ(Input::touchCount(), 0) << "queued until the next frame";
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // This is a local copy, so it does not follow later frames and has to be fetched again after
    // each step.
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vector2(100, 200));
    EXPECT_EQ(t.deltaPosition, Vector2::zero());

    // Deltas run from the position of the previous frame, not from the last event: (125, 185) -
    // (100, 200) = (25, -15).
    input.TouchMove(3, {110, 190});
    input.TouchMove(3, {125, 185});
    engine.Step();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vector2(125, 185));
    EXPECT_EQ(t.deltaPosition, Vector2(25, -15)) << "both moves of the frame";

    engine.Step();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition, Vector2::zero());

    // The finger is still reported on the frame it lifts, with the motion of the lift itself: 130
    // - 125 = 5.
    input.TouchUp(3, {130, 185});
    engine.Step();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.deltaPosition, Vector2(5, 0));

    engine.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputSystemTest, ChangesQueuedInOneFrameAreSpreadSoEachOneIsSeen) {
    // The press has the first frame to itself, so the touch is seen at x = 10. The move and the
    // lift then share the second frame, where the phase is Ended and the position is the last one,
    // 30. The key's press and release are split over the same two frames.
    input.TouchDown(0, {10, 10});
    input.TouchMove(0, {20, 10});
    input.TouchUp(0, {30, 10});
    input.Key(KeyCode::Space, true);
    input.Key(KeyCode::Space, false);
    std::vector<std::string> seen;
    for (int f = 0; f < 3; ++f) {
        engine.Step();
        // One string per frame, such as "Began@10 down", lets a single comparison check both what
        // happened and when.
        std::string s;
        for (const Touch& t : Input::touches())
            s += std::string(TouchPhaseName(t.phase)) + "@" + std::to_string(int(t.position.x));
        s += Input::GetKeyDown(KeyCode::Space) ? " down" : "";
        s += Input::GetKeyUp(KeyCode::Space) ? " up" : "";
        seen.push_back(s);
    }
    EXPECT_THAT(seen, ElementsAre("Began@10 down", "Ended@30 up", ""));
}

TEST_F(InputSystemTest, TheBackKeyIsDownOnlyOnTheFrameItGoesDown) {
    std::vector<std::string> frames;
    auto record = [&] {
        engine.Step();
        // The three places stand for went down, held and went up, with a dash for no. On the press
        // frame a key is both down and held, and on the release frame it is no longer held.
        frames.push_back(std::string(Input::GetKeyDown(KeyCode::Escape) ? "D" : "-") +
                         (Input::GetKey(KeyCode::Escape) ? "H" : "-") +
                         (Input::GetKeyUp(KeyCode::Escape) ? "U" : "-"));
    };
    input.Key(KeyCode::Escape, true);
    record();
    record();
    input.Key(KeyCode::Escape, true);  // a repeat while held changes nothing
    record();
    input.Key(KeyCode::Escape, false);
    record();
    record();
    EXPECT_THAT(frames, ElementsAre("DH-", "-H-", "-H-", "--U", "---"));
}

TEST_F(InputSystemTest, MouseAxesArePixelsOfMotionTimesATenth) {
    // This first move and step set the starting point, so the motion measured next begins at (100,
    // 100).
    input.MouseMove({100, 100});
    engine.Step();
    input.MouseMove({120, 100});
    input.MouseMove({130, 80});
    // Both moves are summed before scaling: from (100, 100) to (130, 80) is (30, -20), and a tenth
    // of that is (3, -2).
    engine.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
    EXPECT_EQ(Input::mousePosition(), Vector3(130, 80, 0));
    engine.Step();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);

    input.MouseButton(1, true);
    // A button outside 0..2 is logged and dropped. It must not disturb the valid press queued
    // beside it, and asking for it later gives false.
    input.MouseButton(7, true);
    engine.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_TRUE(engine.log().Contains("mouse button 7 is not 0..2"));

    // Asking twice is deliberate: both calls return 0, but the count below allows one log line, so
    // code that polls an unknown axis in its update does not flood the log.
    EXPECT_EQ(Input::GetAxis("Mouse Z"), 0);
    EXPECT_EQ(Input::GetAxis("Mouse Z"), 0);
    const auto& lines = engine.log().Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Mouse Z") != l.npos; }),
              1)
        << "an unknown axis is reported once";
}

TEST_F(InputSystemTest, TheFirstFingerDrivesTheMouseUnlessThatIsSwitchedOff) {
    // Puts the mouse far from where the finger will land, so that a jump counted as motion would
    // show up in the axis.
    input.MouseMove({500, 500});
    engine.Step();
    input.TouchDown(0, {50, 60});
    engine.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(50, 60, 0));
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0) << "the jump to the finger is not motion";
    input.TouchDown(1, {900, 60});  // a second finger does not take the mouse
    // Motion counts once the finger is down: (70 - 50) / 10 = 2. Had the second finger taken the
    // mouse, its x of 900 would give a far larger value.
    input.TouchMove(0, {70, 60});
    engine.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    input.TouchUp(0, {70, 60});
    engine.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    engine.Step();
    EXPECT_FALSE(Input::GetMouseButton(0));

    // With the link switched off a new finger neither presses button 0 nor moves the mouse, which
    // stays where the first finger left it.
    Input::SetSimulateMouseWithTouches(false);
    input.TouchDown(2, {300, 300});
    engine.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(70, 60, 0));
}

TEST_F(InputSystemTest, WithoutMultiTouchOnlyTheFirstFingerIsReported) {
    Input::SetMultiTouchEnabled(false);
    input.TouchDown(5, {10, 10});
    engine.Step();
    // The second finger is still tracked and appears in allTouches(). The setting just hides it
    // from the calls on Input.
    input.TouchDown(6, {20, 20});
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    EXPECT_EQ(input.allTouches().size(), 2u);

    // An index past the end gives a placeholder with finger id -1 and phase Canceled, plus a log
    // line, so callers can test the id.
    const Touch missing = Input::GetTouch(1);
    EXPECT_EQ(missing.fingerId, -1);
    EXPECT_EQ(missing.phase, TouchPhase::Canceled);
    EXPECT_TRUE(engine.log().Contains("Input.GetTouch(1): only 1 touches"));
}

TEST(KeyCodeTest, EveryKeyHasANameThatReadsBack) {
    // Walks the enum by number from 1, so a key without a readable name, or two keys sharing one
    // name, fails here.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        KeyCode back = KeyCode::None;
        ASSERT_TRUE(KeyCodeFromName(KeyCodeName(key), back)) << i;
        EXPECT_EQ(back, key);
    }
    KeyCode k;
    // An unknown name must return false, and the lower-case spelling shows that case matters.
    EXPECT_FALSE(KeyCodeFromName("escape", k));
}

}  // namespace
}  // namespace vx
