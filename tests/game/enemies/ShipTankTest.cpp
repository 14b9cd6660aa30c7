/*
 * Simulated time is advanced in frames to check the timing of a gun boat's shots and the movement
 * of speed boats and a jeep. The gun boat tests raise the static GameManager::sendAlert and then
 * read player health and the boat's current random wait. The movement tests place waypoints or a
 * goal at distances that give round travel times, then compare positions, headings and waypoint
 * indexes. Advances run slightly past each expected event so that frame rounding does not decide
 * the result.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/enemies/JeepMovement.h"
#include "game/enemies/ShipTank.h"
#include "game/enemies/SpeedBoats.h"
#include "game/play/GameManager.h"
#include "game/play/HUD.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace vx::testing {
namespace {

class ShipTankTest : public EnemyFixture {
  protected:
    // The manager and HUD get a frame of their own before the boat exists. Health() reads through
    // GameManager::_instance without a null check, so the manager has to be there first.
    ShipTankTest() {
        engine.CreateObject("GameManager")->AddComponent<GameManager>();
        engine.CreateObject("HUD")->AddComponent<HUD>();
        engine.Step();
        boat = engine.CreateObject("GunBoat")->AddComponent<ShipTank>();
        engine.Step();
    }
    float Health() const { return GameManager::_instance->playerHealth; }

    ShipTank* boat = nullptr;
};

TEST_F(ShipTankTest, WaitsForTheAlertThenHurtsOnceACycle) {
    engine.Advance(10);
    EXPECT_FALSE(boat->isAlert);
    EXPECT_FALSE(boat->IsRunning("CheckAnimations"));
    GameManager::sendAlert = true;
    engine.Step();
    EXPECT_TRUE(boat->isAlert);
    ASSERT_TRUE(boat->IsRunning("CheckAnimations"));
    // Cycles of 1 s plus three waits of 4 to 7 s: the hurt comes with the second shot.
    engine.Advance(1.05);
    EXPECT_FLOAT_EQ(Health(), 100) << "the first shot does not hurt";
    // Read after the first shot, when it holds the wait now running. The 0.05 s left over from the
    // previous advance carries the clock just past the second shot.
    const int firstWait = boat->randomShootTime;
    engine.Advance(firstWait);
    EXPECT_FLOAT_EQ(Health(), 99);
    const int secondWait = boat->randomShootTime;
    // The third shot falls inside this advance, and the half second extra stays well short of the
    // next cycle, since a third wait of at least 4 s follows.
    engine.Advance(secondWait + 0.5);
    EXPECT_FLOAT_EQ(Health(), 99) << "nor the third";
    // A later alert does not start a second sequence.
    GameManager::sendAlert = false;
    engine.Step();
    GameManager::sendAlert = true;
    engine.Advance(60);
    // A cycle lasts 13 to 22 s, so 60 s allow between 60/22 - 1 = 1.7 and 60/13 + 1 = 5.6 hurts,
    // that is 2 to 5. The margin of one covers where in its cycle the boat stands when the minute
    // starts.
    const float perCycleMax = 1 + 3 * 7, perCycleMin = 1 + 3 * 4;
    const float hurt = 99 - Health();
    EXPECT_GE(hurt, 60 / perCycleMax - 1);
    EXPECT_LE(hurt, 60 / perCycleMin + 1);
}

TEST_F(ShipTankTest, RandomWaitsAreFourToSevenSeconds) {
    GameManager::sendAlert = true;
    std::set<int> seen;
    // Sampling after each frame catches each drawn wait, as none is shorter than 4 s. The run has
    // to be long because the set comparison fails if even one of the four values is never drawn.
    for (int frame = 0; frame < 60 * 600; ++frame) {
        engine.Step();
        seen.insert(boat->randomShootTime);
    }
    seen.erase(0);  // before the first shot
    EXPECT_EQ(seen, (std::set<int>{4, 5, 6, 7}));
}

class SpeedBoatsTest : public EnemyFixture {
  protected:
    Transform* Point(Vector3 at) {
        Transform* t = engine.CreateObject("WayPoint")->transform();
        t->SetPosition(at);
        return t;
    }
};

TEST_F(SpeedBoatsTest, LoopsItsWaypointsAndWrapsToTheFirst) {
    auto* boat = engine.CreateObject("SpeedBoat")->AddComponent<SpeedBoats>();
    EXPECT_FLOAT_EQ(boat->speed, 4);
    EXPECT_FLOAT_EQ(boat->rotationSpeed, 10);
    Transform* a = Point({0, 0, 4});
    Transform* b = Point({4, 0, 4});
    Transform* c = Point({4, 0, 0});
    // From the origin the legs to a, b and c are 4 units each, one second at speed 4, and the way
    // from c back to a is the square root of 32, about 5.7 units.
    boat->wayPointList = {a, b, c};
    engine.Step();
    EXPECT_EQ(boat->targetWayPoint.get(), a);
    engine.Advance(1.1);  // 4 units at 4 a second
    EXPECT_EQ(boat->currentWayPoint, 1);
    EXPECT_EQ(boat->targetWayPoint.get(), b);
    engine.Step();
    // Despite its name, targetRotation holds the position of the waypoint being faced. The step
    // before it lets the boat take up the new target.
    EXPECT_TRUE(Close(boat->targetRotation, b->position()));
    engine.Advance(1);
    EXPECT_EQ(boat->currentWayPoint, 2);
    engine.Advance(1);
    EXPECT_EQ(boat->currentWayPoint, 0) << "after the last point comes the first";
    EXPECT_EQ(boat->targetWayPoint.get(), a);
    EXPECT_TRUE(Close(boat->transform()->position(), c->position(), 0.8f))
        << "just past the last point";
    engine.Advance(1.6);  // the diagonal back, 5.7 units
    EXPECT_EQ(boat->currentWayPoint, 1) << "and the loop goes on";
}

TEST_F(SpeedBoatsTest, TurnsTowardItsWaypointAtTheRotationSpeed) {
    auto* boat = engine.CreateObject("SpeedBoat")->AddComponent<SpeedBoats>();
    // Without forward speed the direction to the waypoint stays at 90 degrees, so the heading
    // depends on the turn rate alone: 0.5 s gives 0.5 radians, about 28.6 degrees, and 90 degrees
    // is reached after about 1.57 s and then held.
    boat->speed = 0;
    boat->rotationSpeed = 1;  // radians a second
    boat->wayPointList = {Point({10, 0, 0})};
    engine.Advance(0.5);
    EXPECT_NEAR(boat->transform()->eulerAngles().y, 0.5f * Mathf::Rad2Deg, 1);
    engine.Advance(2);
    EXPECT_NEAR(boat->transform()->eulerAngles().y, 90, 0.1f);
}

TEST_F(SpeedBoatsTest, EmptyOrBrokenLoopsLeaveTheBoatWhereItIs) {
    auto* empty = engine.CreateObject("Empty")->AddComponent<SpeedBoats>();
    auto* broken = engine.CreateObject("Broken")->AddComponent<SpeedBoats>();
    // Index 7 lies beyond a list of one entry, and that entry is null. The boat has to bring the
    // index back to 0 and still not move.
    broken->currentWayPoint = 7;
    broken->wayPointList = {nullptr};
    engine.Advance(2);
    EXPECT_TRUE(Close(empty->transform()->position(), Vector3::zero()));
    EXPECT_TRUE(Close(broken->transform()->position(), Vector3::zero()));
    EXPECT_EQ(broken->currentWayPoint, 0);
}

TEST_F(SpeedBoatsTest, JeepDrivesToItsPointWithoutOvershootOrTurning) {
    auto* jeep = engine.CreateObject("Jeep")->AddComponent<JeepMovement>();
    Transform* goal = engine.CreateObject("JeepTarget")->transform();
    goal->SetPosition({6, 0, 8});
    jeep->target = goal;
    jeep->speed = 5;
    // The goal is 10 units away (6 and 8 as the legs), so one second at speed 5 covers half. The
    // next three seconds exceed the one still needed, which would expose an overshoot.
    engine.Advance(1);
    EXPECT_NEAR(jeep->transform()->position().magnitude(), 5, 0.1f);
    engine.Advance(3);
    EXPECT_TRUE(Close(jeep->transform()->position(), goal->position()));
    EXPECT_TRUE(SameTurn(jeep->transform()->rotation(), Quaternion::identity()));
}

}  // namespace
}  // namespace vx::testing
