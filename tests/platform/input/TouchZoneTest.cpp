/*
 * The tests drive a TouchZone with queued touches and check which finger it follows and what drag
 * it reports. A zone takes a finger that goes down inside its rectangle while it is free, then
 * stays with that finger wherever it goes until it lifts. Touches are queued on InputSystem and
 * reach the zone during engine.Step(), so drag is read after a step and covers that frame alone.
 */
#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/core/Settings.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchZone.h"

namespace vx {
namespace {

class TouchZoneTest : public ::testing::Test {
  protected:
    TouchZoneTest() {
        // The engine and input members are ready before this body runs. The zone pointer is
        // borrowed from the object that holds the component.
        zone = engine.CreateObject("AimZone")->AddComponent<TouchZone>();
        zone->rect = Rect(0, 0, 640, 800);  // the left half of the screen
    }
    Engine engine;
    InputSystem& input = *engine.system<InputSystem>();
    TouchZone* zone;
};

TEST_F(TouchZoneTest, OnlyAFingerThatWentDownInsideDrags) {
    const struct {
        const char* name;
        Vector2 down;
        // The rectangle includes its min edges and excludes its max edges, so x = 0 is inside and
        // x = 640 is not. Two zones side by side therefore do not both claim a finger on their
        // shared edge.
        bool followed;
    } cases[] = {{"inside", {100, 100}, true},
                 {"on the min edge", {0, 0}, true},
                 {"on the max edge", {640, 100}, false},
                 {"outside", {900, 100}, false}};
    int id = 0;
    for (const auto& c : cases) {
        input.TouchDown(id, c.down);
        engine.Step();
        EXPECT_EQ(zone->GetDrag(), Vector2::zero()) << c.name << ": no drag on the first frame";
        input.TouchMove(id, c.down + Vector2(30, -10));
        engine.Step();
        EXPECT_EQ(zone->IsTouching(), c.followed) << c.name;
        EXPECT_EQ(zone->GetDrag(), c.followed ? Vector2(30, -10) : Vector2::zero()) << c.name;
        input.TouchUp(id, c.down);
        // Two frames pass, one in which the touch is Ended and one in which it is gone, so the
        // next case starts with a free zone.
        engine.Step(2);
        EXPECT_FALSE(zone->IsTouching()) << c.name;
        ++id;
    }
}

TEST_F(TouchZoneTest, TheFingerIsFollowedOutsideUntilItLiftsAndOthersAreIgnored) {
    input.TouchDown(0, {300, 400});
    engine.Step();
    // The rectangle is tested when the finger goes down and not again: from (300, 400) to (1000,
    // 450) still gives the full drag of (700, 50).
    input.TouchMove(0, {1000, 450});  // well out of the zone
    input.TouchDown(1, {200, 200});   // a second finger inside
    engine.Step();
    EXPECT_EQ(zone->GetDrag(), Vector2(700, 50));
    input.TouchMove(1, {250, 200});
    engine.Step();
    EXPECT_EQ(zone->GetDrag(), Vector2::zero()) << "still finger 0's zone";
    EXPECT_EQ(zone->fingerId(), 0);
    // On the lifting frame the zone still reports the final motion, 1010 - 1000 = 10, though it no
    // longer counts as touched. A caller that reads drag just while IsTouching() is true would
    // lose it.
    input.TouchUp(0, {1010, 450});
    engine.Step();
    EXPECT_EQ(zone->GetDrag(), Vector2(10, 0)) << "the last motion counts";
    EXPECT_FALSE(zone->IsTouching());
    // The zone is free by now, but a finger already down is not adopted, even inside the
    // rectangle.
    input.TouchMove(1, {300, 200});
    engine.Step();
    EXPECT_EQ(zone->GetDrag(), Vector2::zero()) << "finger 1 went down while the zone was taken";
}

TEST_F(TouchZoneTest, ANormalisedRectangleFollowsTheScreenSize) {
    engine.settings().Set("screenWidth", 1920);
    engine.settings().Set("screenHeight", 1080);
    // The values are fractions of the screen: x and width are 0.5 * 1920 = 960, and height is 1 *
    // 1080. The touch at x = 1000 is thus inside, just past the left edge.
    zone->rect = Rect(0.5f, 0, 0.5f, 1);
    zone->normalized = true;
    EXPECT_EQ(zone->Describe(), Rect(960, 0, 960, 1080));
    input.TouchDown(0, {1000, 500});
    engine.Step();
    EXPECT_TRUE(zone->IsTouching());

    // Disabling lets go of the finger at once, without waiting for a step, and later moves of that
    // finger give no drag.
    zone->SetEnabled(false);
    EXPECT_FALSE(zone->IsTouching());
    input.TouchMove(0, {1100, 500});
    engine.Step();
    EXPECT_EQ(zone->GetDrag(), Vector2::zero());
}

}  // namespace
}  // namespace vx
