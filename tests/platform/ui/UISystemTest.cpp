/*
 * Checks which widget a press reaches and what that widget then hears, through the shared
 * fixture's 1280 x 800 screen. Tests place buttons whose bindings write to the probe, feed touches
 * or mouse input, step the engine, and compare the probe's calls in order. Presses made directly
 * on an object, selection through the event system and the immediate-mode developer button are
 * covered as well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "platform/ui/DevGui.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace vx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Calls = std::vector<std::string>;
const Vector2 kCentre{640, 400};

class UISystemTest : public UiTest {};

TEST_F(UISystemTest, APressGoesThroughAWidgetThatTakesNoTouchesToTheOneBehind) {
    AddButton("Back", kCentre, {200, 100});
    // Added after the button, so it lies in front. It has no button of its own, yet it still
    // swallows the first tap.
    Image* cover = AddImage("Cover", kCentre, {400, 300});

    Tap(kCentre);
    EXPECT_THAT(probe->calls, IsEmpty()) << "a cover that takes touches blocks the button";

    cover->raycastTarget = false;
    Tap(kCentre);
    EXPECT_THAT(probe->calls, ElementsAre("Back.down", "Back.up", "Back.click"));
}

TEST_F(UISystemTest, TheFrontMostWidgetWinsByHierarchyThenByCanvasOrder) {
    AddButton("A", {600, 400}, {200, 100});
    AddButton("B", {700, 400}, {200, 100});  // later sibling: in front where they overlap
    GameObject* other = engine.CreateObject("Other");
    auto* otherCanvas = other->AddComponent<Canvas>();
    otherCanvas->sortingOrder = -1;
    // At y = 400, A spans x 500 to 700, B 600 to 800 and C 450 to 850, so (650, 400) lies in all
    // three while (520, 400) misses B.
    AddButton("C", {650, 400}, {400, 100}, other);

    Tap({650, 400});
    Tap({520, 400});  // only A and the back canvas's C cover this point
    EXPECT_THAT(probe->calls,
                ElementsAre("B.down", "B.up", "B.click", "A.down", "A.up", "A.click"));

    probe->calls.clear();
    // Sorting order outranks the hierarchy: raising the other canvas brings C ahead of both
    // buttons, although nothing has moved.
    otherCanvas->sortingOrder = 1;
    Tap({650, 400});
    EXPECT_THAT(probe->calls, ElementsAre("C.down", "C.up", "C.click"));
}

TEST_F(UISystemTest, ALabelInsideAButtonPressesTheButton) {
    Button* b = AddButton("Play", kCentre, {200, 100});
    // The position counts from the button's lower left corner, so (100, 50) centres the label and
    // it covers the whole button.
    auto* label = Rectangle("Label", {100, 50}, {200, 100}, b->gameObject())->AddComponent<Text>();
    label->text = "PLAY";

    Tap(kCentre);
    EXPECT_THAT(probe->calls, ElementsAre("Play.down", "Play.up", "Play.click"));
}

TEST_F(UISystemTest, ANonInteractableButtonIgnoresPressesWhichReachTheOneBehind) {
    AddButton("Behind", kCentre, {200, 100});
    Button* front = AddButton("Front", kCentre, {200, 100});
    front->interactable = false;

    Tap(kCentre);
    EXPECT_THAT(probe->calls, ElementsAre("Behind.down", "Behind.up", "Behind.click"));

    probe->calls.clear();
    // A press by screen position falls through to the widget behind, but a press by object names
    // its target, so it is refused and logged instead of being passed on.
    EXPECT_FALSE(ui.Press(front->gameObject()));
    EXPECT_FALSE(ui.Click(front->gameObject()));
    EXPECT_THAT(probe->calls, IsEmpty());
    EXPECT_TRUE(engine.log().Contains("UI: press /Canvas/Front refused: not interactable"));
}

TEST_F(UISystemTest, AClickNeedsTheReleaseOverTheWidgetThatGotThePress) {
    AddButton("B", kCentre, {200, 100});

    input.TouchDown(0, kCentre);
    engine.Step();
    // The button ends at x = 740 and y = 450, so this point is well outside. The up call still
    // goes to the button that got the down, so a held action can end; just the click is withheld.
    input.TouchMove(0, {1000, 700});
    engine.Step();
    input.TouchUp(0, {1000, 700});
    engine.Step();
    EXPECT_THAT(probe->calls, ElementsAre("B.down", "B.up")) << "released outside";

    probe->calls.clear();
    input.TouchDown(0, {1000, 700});
    engine.Step();
    input.TouchMove(0, kCentre);
    engine.Step();
    input.TouchUp(0, kCentre);
    engine.Step();
    EXPECT_THAT(probe->calls, IsEmpty()) << "pressed outside, released inside";

    input.TouchDown(0, kCentre);
    engine.Step();
    input.TouchCancel(0);
    engine.Step();
    // The calls were empty after the previous case, so no clear is needed before this one.
    EXPECT_THAT(probe->calls, ElementsAre("B.down", "B.up")) << "a cancelled touch";
}

TEST_F(UISystemTest, AHoldButtonGetsDownOnPressAndUpOnRelease) {
    Button* fire = AddButton("Fire", kCentre, {200, 100});

    input.TouchDown(0, kCentre);
    // Five frames with the finger held give a single down call, not one per frame.
    engine.Step(5);
    EXPECT_THAT(probe->calls, ElementsAre("Fire.down"));
    EXPECT_TRUE(fire->isPressed());
    input.TouchUp(0, kCentre);
    engine.Step();
    EXPECT_THAT(probe->calls, ElementsAre("Fire.down", "Fire.up", "Fire.click"));
    EXPECT_FALSE(fire->isPressed());

    // The left mouse button, and presses by object, take the same path.
    probe->calls.clear();
    input.MouseMove(kCentre);
    input.MouseButton(0, true);
    engine.Step(2);
    input.MouseButton(0, false);
    engine.Step();
    EXPECT_TRUE(ui.Press(fire->gameObject()));
    EXPECT_TRUE(fire->isPressed());
    // Releasing by object also completes a click, so this half adds the same three calls as the
    // mouse did.
    EXPECT_TRUE(ui.Release(fire->gameObject()));
    EXPECT_FALSE(ui.Release(fire->gameObject())) << "nothing held any more";
    EXPECT_THAT(probe->calls, ElementsAre("Fire.down", "Fire.up", "Fire.click", "Fire.down",
                                          "Fire.up", "Fire.click"));
}

TEST_F(UISystemTest, PressesSelectTheirWidgetAndPressesElsewhereClearIt) {
    Button* b = AddButton("B", kCentre, {200, 100});
    auto* events = engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
    ASSERT_EQ(EventSystem::current(), events);

    Tap(kCentre);
    EXPECT_EQ(events->currentSelectedGameObject(), b->gameObject());
    Tap({50, 50});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    // The event system and the UI system share one selection: what is set through the first is
    // read back from the second.
    events->SetSelectedGameObject(b->gameObject());
    EXPECT_EQ(ui.selected(), b->gameObject());
    b->gameObject()->SetActive(false);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr) << "a hidden widget is not selected";
}

// Calls the developer button every frame and notes the frames it reported a press.
class DevPanelProbe : public Component {
  public:
    std::vector<int> pressedFrames;
    void Update() override {
        // The button exists just for the frame in which it is asked for, and its rectangle is
        // measured from the top-left, unlike touches, which count from the bottom.
        if (DevGui::Button(Rect(10, 10, 150, 100), "DAY"))
            pressedFrames.push_back(static_cast<int>(engine().frameCount()));
    }
};
VX_REFLECT(DevPanelProbe) {}

TEST_F(UISystemTest, ADevButtonReportsAPressOnlyOnTheFrameItLandsInside) {
    auto* panel = engine.CreateObject("Panel")->AddComponent<DevPanelProbe>();
    engine.Step();
    // The touch is handled in the next step, whose frame number is one above the current count.
    const int first = static_cast<int>(engine.frameCount()) + 1;

    // (10, 10) from the top-left of an 800-pixel-high screen is y 690..790 from the bottom.
    input.TouchDown(0, {50, 750});
    engine.Step(3);
    input.TouchUp(0, {50, 750});
    // At y = 650 the finger is 150 pixels from the top, past the button's lower edge at 110, so
    // this fresh press must not be reported.
    input.TouchDown(1, {50, 650});  // below the button
    engine.Step(2);
    EXPECT_THAT(panel->pressedFrames, ElementsAre(first));
    // The panel has asked for its button in six frames by now, so a single entry shows that the
    // list does not pile up between frames.
    ASSERT_EQ(ui.devButtons().size(), 1u);
    EXPECT_EQ(ui.devButtons()[0].label, "DAY");
    EXPECT_EQ(ui.devButtons()[0].rect, Rect(10, 10, 150, 100));
}

}  // namespace
}  // namespace vx
