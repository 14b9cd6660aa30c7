/*
 * Checks that a raycast sees collider changes made since the last query, and that the world takes
 * again only the colliders those changes touched. SetUp places the boxes, fires one shot so that
 * they are all registered, and notes the world's sync counter. Each parameterised case then makes
 * one change, shoots again and compares both the distance and the growth of that counter. The
 * later tests cover repeated moves, colliders that join or leave a body, and an object destroyed
 * while its move is still pending.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "tests/CaseName.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace vx {
namespace {

// Box A sits 5 ahead of the shooter under Holder; B stands off to the side, out of the shot.
class PhysicsSyncTest : public test::PhysicsFixture {
  public:
    void SetUp() override {
        // Holder stands at the origin, so A starts with equal local and world positions.
        holder = Object("Holder", Vector3::zero());
        a = Box("A", {0, 0, 5}, Vector3::one(), holder);
        b = Box("B", {10, 0, 5});
        // Other has no collider: it can stand on the ray at z = 3 without stopping the shot.
        other = Object("Other", {0, 0, 3});
        Shoot();  // every collider is in the world as placed
        // The baseline is read after the first shot, so the boxes' first entry into the world is
        // not counted.
        synced = world.collidersSynced();
    }
    // The shot's distance, or -1 for a miss; solid colliders only.
    float Shoot() {
        RaycastHit hit;
        // The direction has length 1 along z, so the distance is the z of the face hit: 4.5 for A,
        // whose centre is at 5.
        if (!Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Physics::AllLayers,
                              QueryTriggerInteraction::Ignore))
            return -1;
        return hit.distance;
    }
    uint64_t SyncedSinceSetUp() const { return world.collidersSynced() - synced; }

    GameObject* holder = nullptr;
    BoxCollider* a = nullptr;
    BoxCollider* b = nullptr;
    GameObject* other = nullptr;
    uint64_t synced = 0;
};

struct ChangeCase {
    const char* name;
    std::function<void(PhysicsSyncTest&)> change;
    float distance;   // of the next shot; -1: a miss
    uint64_t synced;  // colliders the query takes again
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsSyncChangeTest : public PhysicsSyncTest,
                              public ::testing::WithParamInterface<ChangeCase> {};

// The counter is read only after the shot, since it is the query that takes the changed colliders
// in. It counts colliders and not writes: a case that makes three changes to A still expects 1.
TEST_P(PhysicsSyncChangeTest, TheNextQuerySeesTheChangeAndTakesAgainOnlyWhatItTouched) {
    const ChangeCase& c = GetParam();
    c.change(*this);
    const float d = Shoot();
    if (c.distance < 0)
        EXPECT_LT(d, 0) << "the shot should miss";
    else
        EXPECT_NEAR(d, c.distance, 1e-3f);
    EXPECT_EQ(SyncedSinceSetUp(), c.synced);
    // Nothing changed since: the next query takes nothing again and sees the same.
    const uint64_t after = world.collidersSynced();
    EXPECT_NEAR(Shoot(), d, 1e-6f);
    EXPECT_EQ(world.collidersSynced(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsSyncChangeTest,
    ::testing::Values(
        ChangeCase{"untouched", [](PhysicsSyncTest&) {}, 4.5f, 0},
        ChangeCase{"moved",
                   [](PhysicsSyncTest& t) {
                       t.a->transform()->SetPosition({0, 0, 8});
                   },
                   7.5f, 1},
        ChangeCase{"moved by its parent",
                   [](PhysicsSyncTest& t) {
                       // A keeps its local offset of 5, so its centre goes to 2 + 5 = 7 and its
                       // face to 6.5.
                       t.holder->transform()->SetPosition({0, 0, 2});
                   },
                   6.5f, 1},
        ChangeCase{"written with the pose it had",
                   [](PhysicsSyncTest& t) {
                       Transform* tr = t.a->transform();
                       // The write counts as a change even though the value is equal: one collider
                       // taken, same distance.
                       tr->SetPosition(tr->position());
                   },
                   4.5f, 1},
        ChangeCase{
            "reparented keeping its local pose",
            [](PhysicsSyncTest& t) { t.a->transform()->SetParent(t.other->transform(), false); },
            7.5f, 1},
        ChangeCase{"reparented keeping its world pose",
                   [](PhysicsSyncTest& t) { t.a->transform()->SetParent(t.other->transform()); },
                   4.5f, 1},
        ChangeCase{"deactivated", [](PhysicsSyncTest& t) { t.a->gameObject()->SetActive(false); },
                   -1, 0},
        ChangeCase{"deactivated, then moved and activated again",
                   [](PhysicsSyncTest& t) {
                       GameObject* g = t.a->gameObject();
                       // Deactivating alone expects no sync, so the single one here belongs to the
                       // return. The face is then at 9 - 0.5 = 8.5, which shows that the move made
                       // while inactive was not lost.
                       g->SetActive(false);
                       g->transform()->SetPosition({0, 0, 9});
                       g->SetActive(true);
                   },
                   8.5f, 1},
        ChangeCase{"disabled", [](PhysicsSyncTest& t) { t.a->SetEnabled(false); }, -1, 0},
        ChangeCase{"disabled, moved and enabled again",
                   [](PhysicsSyncTest& t) {
                       BoxCollider* box = t.a;
                       // The same sequence on the component instead of the object: 6 - 0.5 = 5.5.
                       box->SetEnabled(false);
                       box->transform()->SetPosition({0, 0, 6});
                       box->SetEnabled(true);
                   },
                   5.5f, 1},
        ChangeCase{"resized",
                   [](PhysicsSyncTest& t) {
                       // A depth of 5 about z = 5 spans 2.5 to 7.5.
                       t.a->SetSize({1, 1, 5});
                   },
                   2.5f, 1},
        ChangeCase{"centre moved",
                   [](PhysicsSyncTest& t) {
                       // The centre is an offset in the object's space: 5 + 2 - 0.5 = 6.5.
                       t.a->SetCenter({0, 0, 2});
                   },
                   6.5f, 1},
        ChangeCase{"scaled through its parent",
                   [](PhysicsSyncTest& t) {
                       // The parent's scale halves both A's offset and its depth: centre 2.5, half
                       // depth 0.25, face at 2.25.
                       t.holder->transform()->SetLocalScale({1, 1, 0.5f});
                   },
                   2.25f, 1},
        ChangeCase{"made a trigger", [](PhysicsSyncTest& t) { t.a->SetIsTrigger(true); }, -1, 1},
        ChangeCase{"the other box moved",
                   [](PhysicsSyncTest& t) {
                       // B stays clear of the ray, so the distance holds while the count shows
                       // that B alone was taken again.
                       t.b->transform()->SetPosition({12, 0, 5});
                   },
                   4.5f, 1},
        ChangeCase{"the other box moved into the shot",
                   [](PhysicsSyncTest& t) {
                       // B now stands in front of the unmoved A, with its face at 2 - 0.5 = 1.5.
                       t.b->transform()->SetPosition({0, 0, 2});
                   },
                   1.5f, 1}),
    test::PrintedName());

TEST_F(PhysicsSyncTest, QueriesWithNothingMovedTakeNothingAgain) {
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(Shoot(), 4.5f, 1e-3f);
    // Physics steps must not take unmoved colliders again either.
    FixedSteps(3);
    EXPECT_NEAR(Shoot(), 4.5f, 1e-3f);
    EXPECT_EQ(SyncedSinceSetUp(), 0u);
}

TEST_F(PhysicsSyncTest, EveryMoveBetweenQueriesIsSeen) {
    // The first query reads the pose, so the next write is heard again.
    for (int i = 1; i <= 5; ++i) {
        a->transform()->SetPosition({0, 0, 5.0f + static_cast<float>(i)});
        EXPECT_NEAR(Shoot(), 4.5f + static_cast<float>(i), 1e-3f) << "move " << i;
    }
    // A shot follows each move, so no two moves can merge into one sync.
    EXPECT_EQ(SyncedSinceSetUp(), 5u);
}

TEST_F(PhysicsSyncTest, AMoveThatGameCodeReadBackBeforeTheQueryIsStillSeen) {
    holder->transform()->SetPosition({0, 0, 1});
    EXPECT_NEAR(a->transform()->position().z, 6.0f, 1e-5f);  // the read brings the cache back
    // A second write after the read must reach A as well: 2 + 5 - 0.5 = 6.5.
    holder->transform()->SetPosition({0, 0, 2});
    EXPECT_NEAR(Shoot(), 6.5f, 1e-3f);
}

TEST_F(PhysicsSyncTest, AColliderReparentedUnderABodyJoinsItAtTheNextStep) {
    // The body's own box is at y = 5, well above the ray.
    Rigidbody* rb = FloatingBody("Body", {0, 5, 0});
    FixedSteps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);

    // Without the second argument SetParent keeps the world pose, so A stays on the ray and only
    // its body changes.
    a->transform()->SetParent(rb->transform());
    FixedSteps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, a);
    EXPECT_EQ(hit.rigidbody, rb);

    // Other carries no body, so A has to become bodiless again.
    a->transform()->SetParent(other->transform());
    FixedSteps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, a);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(PhysicsSyncTest, ABodyMovedByGameCodeCarriesItsCollidersToTheNextQuery) {
    Rigidbody* rb = FloatingBody("Body", {0, 5, 0});
    a->transform()->SetParent(rb->transform());
    FixedSteps(1);
    // No step follows: the query itself must carry A from z = 5 to 8, giving 7.5.
    rb->transform()->SetPosition({0, 5, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, rb);
}

TEST_F(PhysicsSyncTest, ACollidersObjectDestroyedWhileWaitingToBeTakenAgainLeavesCleanly) {
    // Leaves A changed but not yet taken again when its object is destroyed.
    a->transform()->SetPosition({0, 0, 7});
    engine.Destroy(a->gameObject());
    engine.Step();
    EXPECT_LT(Shoot(), 0);
    // A later sync must still work with A gone: B's face is at 4 - 0.5 = 3.5.
    b->transform()->SetPosition({0, 0, 4});
    EXPECT_NEAR(Shoot(), 3.5f, 1e-3f);
}

}  // namespace
}  // namespace vx
