/*
 * Checks when overlapping colliders send trigger notices, to whom and how often. The fixture sets
 * up a static zone and a distant kinematic mover, each with a log on its object. Tests change
 * positions or active states, run fixed steps so that the physics can react, and then count the
 * log entries. The logs are never cleared, so expected counts add up over a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/CharacterController.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace vx {
namespace {

// Counts the notices its object receives and remembers who caused them.
class TriggerLog : public Component {
  public:
    std::vector<Collider*> others;
    bool deactivateOther = false;
    void OnTriggerEnter(Collider* other) override {
        others.push_back(other);
        // This runs inside the notice itself, so the other object goes inactive while the step is
        // still delivering.
        if (deactivateOther) other->gameObject()->SetActive(false);
    }
};

VX_REFLECT(TriggerLog) {}

class TriggerTest : public test::PhysicsFixture {
  protected:
    // A static trigger zone at the origin and a kinematic body the test moves in and out.
    void SetUp() override {
        zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
        zone->SetIsTrigger(true);
        zoneLog = zone->gameObject()->AddComponent<TriggerLog>();
        mover = Box("Mover", {10, 0, 0});
        auto* rb = mover->gameObject()->AddComponent<Rigidbody>();
        // Kinematic, so the body stays where MoveTo puts it instead of falling between steps.
        rb->isKinematic = true;
        moverLog = mover->gameObject()->AddComponent<TriggerLog>();
    }
    void MoveTo(Vector3 p) {
        mover->transform()->SetPosition(p);
        // The new position takes effect on triggers in a fixed step, so counts are read only after
        // this.
        FixedSteps(1);
    }

    BoxCollider* zone = nullptr;
    BoxCollider* mover = nullptr;
    TriggerLog* zoneLog = nullptr;
    TriggerLog* moverLog = nullptr;
};

TEST_F(TriggerTest, EachEntryNotifiesBothSidesOnce) {
    MoveTo({5, 0, 0});
    EXPECT_TRUE(zoneLog->others.empty());
    MoveTo({1.2f, 0, 0});  // overlapping the zone's edge
    // ASSERT stops the test here if the log is empty, before the next line indexes into it.
    ASSERT_EQ(zoneLog->others.size(), 1u);
    EXPECT_EQ(zoneLog->others[0], mover);
    ASSERT_EQ(moverLog->others.size(), 1u);
    EXPECT_EQ(moverLog->others[0], zone);

    // Moving about inside the zone and resting there add nothing: a notice marks an entry, not a
    // stay.
    MoveTo({0, 0, 0});
    MoveTo({0.5f, 0, 0});
    FixedSteps(10);
    EXPECT_EQ(zoneLog->others.size(), 1u);
    EXPECT_EQ(moverLog->others.size(), 1u);

    MoveTo({5, 0, 0});
    FixedSteps(3);
    EXPECT_EQ(zoneLog->others.size(), 1u);
    // Having left, the mover counts as new when it comes back, so both totals rise to 2.
    MoveTo({0, 0.5f, 0});
    EXPECT_EQ(zoneLog->others.size(), 2u);
    EXPECT_EQ(moverLog->others.size(), 2u);
}

TEST_F(TriggerTest, DisabledComponentsAreToldToo) {
    zoneLog->SetEnabled(false);
    MoveTo({0, 0, 0});
    EXPECT_EQ(zoneLog->others.size(), 1u);
}

TEST_F(TriggerTest, FrameLoopDeliversDuringTheFixedStep) {
    mover->transform()->SetPosition({0, 0, 0});
    // Drives the engine's own loop instead of FixedSteps. The mover stays inside, so one notice is
    // expected however many fixed steps run.
    engine.Step(30);
    EXPECT_EQ(zoneLog->others.size(), 1u);
    EXPECT_EQ(moverLog->others.size(), 1u);
}

TEST_F(TriggerTest, LeavingTheWorldWhileInsideCountsAsLeaving) {
    MoveTo({0, 0, 0});
    zone->SetEnabled(false);
    // Steps run while the zone is off, so that the pair is seen apart before it meets again. The
    // zone's return makes the second entry, the mover's return further down the third.
    FixedSteps(2);
    zone->SetEnabled(true);
    FixedSteps(1);
    EXPECT_EQ(zoneLog->others.size(), 2u);

    mover->gameObject()->SetActive(false);
    FixedSteps(1);
    mover->gameObject()->SetActive(true);
    FixedSteps(1);
    EXPECT_EQ(zoneLog->others.size(), 3u);
    EXPECT_EQ(moverLog->others.size(), 3u);
}

// None of the three overlapping boxes has a body, and the mover stays far away at x = 10, so the
// zone's log must remain empty.
TEST_F(TriggerTest, TwoStaticCollidersNeverNotify) {
    Box("Wall", {0.5f, 0, 0});
    BoxCollider* otherZone = Box("OtherZone", {0, 0.5f, 0});
    otherZone->SetIsTrigger(true);
    FixedSteps(3);
    EXPECT_TRUE(zoneLog->others.empty());
}

TEST_F(TriggerTest, TriggerOnABodysChildAlsoTellsTheBodysObject) {
    GameObject* shot = Object("Shot", {0, 10, 0});
    auto* rb = shot->AddComponent<Rigidbody>();
    // Without gravity the shot keeps its steady 10 units per second down towards the target.
    rb->useGravity = false;
    auto* shotLog = shot->AddComponent<TriggerLog>();
    BoxCollider* volume = Box("Volume", {0, 10, 0}, {0.5f, 0.5f, 0.5f}, shot);
    volume->SetIsTrigger(true);
    auto* volumeLog = volume->gameObject()->AddComponent<TriggerLog>();
    BoxCollider* target = Box("Target", {0, 5, 0});
    auto* targetLog = target->gameObject()->AddComponent<TriggerLog>();

    rb->SetVelocity({0, -10, 0});
    FixedSteps(30);
    ASSERT_EQ(volumeLog->others.size(), 1u);
    EXPECT_EQ(volumeLog->others[0], target);
    ASSERT_EQ(shotLog->others.size(), 1u);
    EXPECT_EQ(shotLog->others[0], target);
    ASSERT_EQ(targetLog->others.size(), 1u);
    // The target hears once, and the collider named is the child's volume, although the body sits
    // on its parent.
    EXPECT_EQ(targetLog->others[0], volume);
}

TEST_F(TriggerTest, CollidersOfOneBodyDoNotNotifyEachOther) {
    // Despite its name this is a Rigidbody, not a log. It makes the zone and its child Part
    // colliders of one body.
    auto* selfLog = zone->gameObject()->AddComponent<Rigidbody>();
    selfLog->isKinematic = true;
    Box("Part", {0.5f, 0, 0}, Vector3::one(), zone->gameObject());
    FixedSteps(3);
    EXPECT_TRUE(zoneLog->others.empty());
}

TEST_F(TriggerTest, CharacterControllerCountsAsMoving) {
    GameObject* walker = Object("Walker", {0, 0.5f, 0});
    auto* cc = walker->AddComponent<CharacterController>();
    FixedSteps(1);
    ASSERT_EQ(zoneLog->others.size(), 1u);
    // The walker has no Rigidbody; the controller itself is reported as the collider that entered.
    EXPECT_EQ(zoneLog->others[0], cc);
}

TEST_F(TriggerTest, HandlerThatDeactivatesTheOtherSideStopsItsNotice) {
    zoneLog->deactivateOther = true;
    MoveTo({0, 0, 0});
    EXPECT_EQ(zoneLog->others.size(), 1u);
    // The zone's handler has switched the mover off by the time the mover's turn comes, so its
    // notice is dropped. The later steps add nothing, since the mover stays inactive.
    EXPECT_TRUE(moverLog->others.empty());
    EXPECT_FALSE(mover->gameObject()->activeInHierarchy());
    FixedSteps(2);
    EXPECT_EQ(zoneLog->others.size(), 1u);
}

}  // namespace
}  // namespace vx
