/*
 * Flies the helicopter along the routes of the "level" scene and checks how arrivals, enemy groups
 * and hovering follow one another, then checks the sprite cycle of the helicopter picture on a
 * bare engine. A flight ends in an arrival that raises the controller's currentArea, shows that
 * area's group and disables the manager; it has to be enabled again before the next flight. Areas
 * count from 1, while the groups are stored from index 0.
 */
#include "game/play/HelicopterAnim.h"
#include "game/play/HelicopterManager.h"
#include "platform/ui/Image.h"
#include "tests/game/play/LevelFixture.h"

namespace vx {
namespace {

using testing::LevelFixture;

class HelicopterManagerTest : public LevelFixture {
  protected:
    // Takes a zero-based index, so area 1's enemies are Group(0).
    GameObject* Group(int i) { return Heli()->allEnemiesChild[static_cast<size_t>(i)].get(); }
};

TEST_F(HelicopterManagerTest, PopulationIsSortedIntoAreaGroups) {
    Load(2);
    ASSERT_EQ(Heli()->count, 2);
    EXPECT_EQ(Heli()->EnemiesArray_Area1.size(), 2u);
    EXPECT_EQ(Heli()->EnemiesArray_Area2.size(), 1u);
    EXPECT_FALSE(Group(0)->activeSelf());
    EXPECT_FALSE(Group(1)->activeSelf());
}

TEST_F(HelicopterManagerTest, NothingMovesBeforeTheGameStarts) {
    Load(2);
    const Vector3 start = Heli()->helicopter->transform()->position();
    // Loading alone leaves isGameStarted unset, so two seconds of updates must not move the
    // helicopter.
    engine.Advance(2);
    EXPECT_EQ(Heli()->helicopter->transform()->position(), start);
    EXPECT_EQ(gm->currentArea, 0);
}

TEST_F(HelicopterManagerTest, OneWaypointRouteArrivesAtThatWaypoint) {
    Load(1);
    ASSERT_TRUE(FlyToNextArea());
    EXPECT_EQ(gm->currentArea, 1);
    EXPECT_TRUE(Heli()->reachedInArea);
    EXPECT_FALSE(Heli()->enabled()) << "hovers until the area is cleared";
    // Already points at the next destination, while currentArea names the area just reached; the
    // waypoint index starts again at 0 for the new route.
    EXPECT_EQ(Heli()->area, 2);
    EXPECT_EQ(Heli()->currentWayPoint, 0);
    EXPECT_TRUE(Group(0)->activeSelf());
}

TEST_F(HelicopterManagerTest, EachArrivalShowsItsGroupAndHidesThePreviousOne) {
    Load(2);
    // Raised beforehand so that finding it false afterwards proves the arrival cleared it.
    GameManager::sendAlert = true;
    ASSERT_TRUE(FlyToNextArea());
    EXPECT_EQ(gm->currentArea, 1);
    EXPECT_FALSE(GameManager::sendAlert);
    EXPECT_TRUE(Group(0)->activeSelf());
    EXPECT_FALSE(Group(1)->activeSelf());
    // The hover tween settles the helicopter on area 1's pose.
    engine.Advance(6);
    EXPECT_LT(Vector3::Distance(Heli()->helicopter->transform()->position(),
                                Obj("/Levels/Level2/Hover1")->transform()->position()),
              0.01f);
    // Stands in for meeting the kill target, which is what enables the manager in play.
    Heli()->SetEnabled(true);
    ASSERT_TRUE(FlyToNextArea());
    EXPECT_EQ(gm->currentArea, 2);
    EXPECT_FALSE(Group(0)->activeSelf());
    EXPECT_TRUE(Group(1)->activeSelf());
    EXPECT_TRUE(Heli()->reachedInArea) << "stays set for the rest of the level";
}

TEST_F(HelicopterManagerTest, TooFewGroupsStopsAtTheRouteEndWithoutArrival) {
    Load(3);  // three areas, two enemy groups
    for (int area = 1; area <= 2; ++area) {
        ASSERT_TRUE(FlyToNextArea());
        engine.Advance(5.1);  // the hover tween holds the helicopter until it ends
        Heli()->SetEnabled(true);
    }
    // The third area has a route but no enemy group, so the flight reaches the last waypoint and
    // the wait runs out without an arrival; currentArea stays 2.
    EXPECT_FALSE(FlyToNextArea(5));
    EXPECT_EQ(gm->currentArea, 2);
    EXPECT_EQ(Heli()->area, 3);
    EXPECT_LT(Vector3::Distance(Heli()->helicopter->transform()->position(),
                                Obj("/Levels/Level3/WP3")->transform()->position()),
              1e-4f);
}

TEST_F(HelicopterManagerTest, SetAllEnemiesAlertFreeHidesTheAreaGroup) {
    Load(2);
    ASSERT_TRUE(FlyToNextArea());
    Heli()->SetAllEnemiesAlertFree();
    EXPECT_FALSE(Group(0)->activeSelf());
}

TEST(HelicopterAnimTest, ThreeSpritesCycleOneTwoOneTwo) {
    Engine engine;
    GameObject* g = engine.CreateObject("Heli");
    auto* img = g->AddComponent<Image>();
    auto* anim = g->AddComponent<HelicopterAnim>();
    anim->helicopterSprites = {"s0", "s1", "s2"};
    anim->helicopterImg = img;
    engine.Step();
    std::vector<std::string> shown;
    // Records each change of picture, up to five within 200 steps, so the test depends on the
    // order of the sprites and not on their speed. The first sprite must not come back into the
    // cycle.
    for (int i = 0; i < 200 && shown.size() < 5; ++i) {
        const std::string before = img->sprite;
        engine.Step();
        if (img->sprite != before || (shown.size() && img->sprite != shown.back()))
            shown.push_back(img->sprite);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"s1", "s2", "s1", "s2", "s1"}));
}

}  // namespace
}  // namespace vx
