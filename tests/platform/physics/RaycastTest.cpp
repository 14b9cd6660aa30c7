/*
 * Checks what the physics queries report: which collider a ray meets, where and with what normal,
 * and which colliders a sphere touches. The first table fires one ray at one shape and compares
 * the hit with values worked out by hand; the second pairs object layers with query masks. The
 * single tests then cover sorting, distance limits, bad arguments, triggers, bodies, terrain and
 * colliders that change or leave between queries. Most scenes lie along the z axis with rays from
 * the origin, so a unit box centred at z is met at z - 0.5.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/physics/TerrainCollider.h"
#include "tests/CaseName.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace vx {
namespace {

using test::Close;

class RaycastTest : public test::PhysicsFixture {};

// One ray against one shape. The direction need not have length 1, and distance and normal are
// ignored when hits is false.
struct ShapeCase {
    const char* name;
    std::function<void(RaycastTest&)> build;
    Vector3 origin;
    Vector3 direction;
    bool hits;
    float distance;
    Vector3 normal;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapeRayTest : public RaycastTest, public ::testing::WithParamInterface<ShapeCase> {};

// The builder must name its object "Target", since the hit is checked against that name.
TEST_P(ShapeRayTest, HitsAtTheShapeSurfaceWithItsNormal) {
    const ShapeCase& c = GetParam();
    c.build(*this);
    RaycastHit hit;
    const bool got = Physics::Raycast(c.origin, c.direction, hit);
    // An assertion, so that the fields of hit are not compared when the result is already wrong.
    ASSERT_EQ(got, c.hits);
    if (!c.hits) return;
    EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
    EXPECT_TRUE(Close(hit.normal, c.normal, 5e-3f));
    // Distance is in world units along the normalised direction, however long the given one is.
    EXPECT_TRUE(Close(hit.point, c.origin + c.direction.normalized() * c.distance, 3e-3f));
    EXPECT_EQ(hit.gameObject()->name, "Target");
}

// About 0.7071, the sine and cosine of 45 degrees, for the rotated boxes.
const float kS = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRayTest,
    ::testing::Values(
        ShapeCase{"BoxFace",
                  [](RaycastTest& t) {
                      t.Box("Target", {0, 0, 5});
                  },
                  {0, 0, 0},
                  {0, 0, 1},
                  true,
                  4.5f,
                  {0, 0, -1}},
        ShapeCase{"BoxFromSideUnnormalisedDirection",
                  [](RaycastTest& t) {
                      // The box is 2 wide, so its side is at x = -1, 9 units from -10. Counted in
                      // multiples of the 40-long direction, the distance would come out as 0.225.
                      t.Box("Target", {0, 0, 5}, {2, 1, 1});
                  },
                  {-10, 0.2f, 5},
                  {40, 0, 0},
                  true,
                  9.0f,
                  {-1, 0, 0}},
        ShapeCase{"BoxMissedBeside",
                  [](RaycastTest& t) {
                      // The half width is 0.5, so a ray at x = 0.6 passes 0.1 beside the box.
                      t.Box("Target", {0, 0, 5});
                  },
                  {0.6f, 0, 0},
                  {0, 0, 1},
                  false,
                  0,
                  {}},
        ShapeCase{"BoxCentreOffset",
                  [](RaycastTest& t) {
                      // The face lies at 5 + 2 - 0.5 = 6.5.
                      t.Box("Target", {0, 0, 5})->SetCenter({0, 0, 2});
                  },
                  {0, 0, 0},
                  {0, 0, 1},
                  true,
                  6.5f,
                  {0, 0, -1}},
        ShapeCase{"SphereOffAxis",
                  [](RaycastTest& t) {
                      // At 0.3 off the axis the half chord is sqrt(0.25 - 0.09) = 0.4, so the hit
                      // is at 5 - 0.4 = 4.6. The normal is (0.3, 0, -0.4) / 0.5.
                      t.Sphere("Target", {0, 0, 5}, 0.5f);
                  },
                  {0.3f, 0, 0},
                  {0, 0, 1},
                  true,
                  4.6f,
                  {0.6f, 0, -0.8f}},
        ShapeCase{"SphereScaledByLargestAxis",
                  [](RaycastTest& t) {
                      // A sphere stays round under uneven scale and takes the largest factor:
                      // radius 0.5 * 4 = 2, hit at 5 - 2 = 3. The z factor alone would give 4.
                      t.Sphere("Target", {0, 0, 5}, 0.5f)->transform()->SetLocalScale({1, 4, 2});
                  },
                  {0, 0, 0},
                  {0, 0, 1},
                  true,
                  3.0f,
                  {0, 0, -1}},
        ShapeCase{"CapsuleSide",
                  [](RaycastTest& t) {
                      auto* c = t.Object("Target", {0, 0, 5})->AddComponent<CapsuleCollider>();
                      // Height includes the caps. With a radius of 0.5 the straight part reaches y
                      // = 1, so a ray at 0.9 still meets the side.
                      c->SetHeight(3);
                  },
                  {0, 0.9f, 0},
                  {0, 0, 1},
                  true,
                  4.5f,
                  {0, 0, -1}},
        ShapeCase{"CapsuleCap",
                  [](RaycastTest& t) {
                      auto* c = t.Object("Target", {0, 0, 5})->AddComponent<CapsuleCollider>();
                      // The ray at y = 1.3 runs 0.3 above the cap's centre at y = 1. That gives
                      // the off-axis sphere's numbers again: half chord 0.4, distance 4.6.
                      c->SetHeight(3);
                  },
                  {0, 1.3f, 0},
                  {0, 0, 1},
                  true,
                  4.6f,
                  {0, 0.6f, -0.8f}},
        ShapeCase{"CapsuleAlongXFromAbove",
                  [](RaycastTest& t) {
                      auto* c = t.Object("Target", {0, 0, 0})->AddComponent<CapsuleCollider>();
                      c->SetHeight(3);
                      // Direction 0 lays the capsule along x, with a cap centre at x = 1. The ray
                      // is 0.2 beyond it and meets the cap at height sqrt(0.25 - 0.04) =
                      // sqrt(0.21). Dividing the offset (0.2, sqrt(0.21)) by the radius gives the
                      // normal.
                      c->SetDirection(0);
                  },
                  {1.2f, 10, 0},
                  {0, -1, 0},
                  true,
                  10 - std::sqrt(0.21f),
                  {0.4f, std::sqrt(0.21f) * 2, 0}},
        ShapeCase{"CapsuleAlongXMissedPastItsEnd",
                  [](RaycastTest& t) {
                      auto* c = t.Object("Target", {0, 0, 0})->AddComponent<CapsuleCollider>();
                      c->SetHeight(3);
                      // The capsule ends at x = 1.5, and the ray passes at 1.6.
                      c->SetDirection(0);
                  },
                  {1.6f, 10, 0},
                  {0, -1, 0},
                  false,
                  0,
                  {}},
        // Rotated 45 degrees and stretched along its own x: the ray meets the stretched face,
        // which an unscaled box of the same pose would not reach at all.
        ShapeCase{"RotatedScaledBox",
                  [](RaycastTest& t) {
                      Transform* tr = t.Box("Target", {0, 0, 10})->transform();
                      tr->SetEulerAngles({0, 45, 0});
                      // The scale acts along the box's own axes, before the rotation, so its x
                      // half length becomes 1.5. The face with normal (kS, 0, -kS) crosses x = 1
                      // at 1.5 / kS - 1 = 1.12 in front of the centre, giving a distance of about
                      // 8.88.
                      tr->SetLocalScale({3, 1, 1});
                  },
                  {1, 0, 0},
                  {0, 0, 1},
                  true,
                  10 - (1.5f / kS - 1),
                  {kS, 0, -kS}},
        ShapeCase{"RotatedUnscaledBoxMisses",
                  [](RaycastTest& t) {
                      // The corner of the turned unit box reaches only x = 0.5 / kS = 0.707, short
                      // of the ray at x = 1.
                      t.Box("Target", {0, 0, 10})->transform()->SetEulerAngles({0, 45, 0});
                  },
                  {1, 0, 0},
                  {0, 0, 1},
                  false,
                  0,
                  {}},
        ShapeCase{"BoxUnderScaledParent",
                  [](RaycastTest& t) {
                      GameObject* p = t.Object("Parent", {0, 0, 10});
                      // The parent's scale stretches the child to a depth of 4. The child is
                      // placed in world space after parenting, so its centre stays at z = 10 and
                      // its face is at 8.
                      p->transform()->SetLocalScale({1, 1, 4});
                      t.Box("Target", {0, 0, 10}, Vector3::one(), p);
                  },
                  {0, 0, 0},
                  {0, 0, 1},
                  true,
                  8.0f,
                  {0, 0, -1}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, ClosestHitIsTheNearestAndAllHitsComeSortedByDistance) {
    // Created far to near so that creation order cannot pass for sorting.
    Box("Far", {0, 0, 9});
    Box("Mid", {0, 0, 6});
    Box("Near", {0, 0, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name, "Near");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

    // The faces are at 2.5, 5.5 and 8.5, the reverse of the order in which the boxes were made.
    const auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject()->name, "Near");
    EXPECT_EQ(all[1].gameObject()->name, "Mid");
    EXPECT_EQ(all[2].gameObject()->name, "Far");
    EXPECT_NEAR(all[1].distance, 5.5f, 1e-3f);
    EXPECT_NEAR(all[2].distance, 8.5f, 1e-3f);
}

TEST_F(RaycastTest, MaxDistanceCutsBothQueries) {
    Box("Near", {0, 0, 3});
    Box("Far", {0, 0, 9});
    // Near's face is at 2.5 and Far's at 8.5, so these limits fall just short of a face or just
    // past it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 2.4f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 2.6f));
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 6.0f).size(), 1u);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 8.6f).size(), 2u);
    // Beyond the far box, from far outside the world: the unbounded ray still gets there.
    EXPECT_TRUE(Physics::Raycast({0, 0, -5000}, {0, 0, 1}));
}

TEST_F(RaycastTest, BadArgumentsFindNothing) {
    // The box stands in the way of a valid ray, so the misses below come from the arguments alone.
    Box("B", {0, 0, 3});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({NAN, 0, 0}, {0, 0, 1}, hit));
    // A maximum distance of zero finds nothing; it does not mean unlimited.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 0.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, -1.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, NAN));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, INFINITY, 1}).empty());
}

// The layer is an int so that the table can hold values outside 0 to 31.
struct MaskCase {
    int layer;
    unsigned int mask;
    bool hits;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << "layer " << c.layer << ", mask 0x" << std::hex << std::uppercase << c.mask << std::dec
        << (c.hits ? ", hits" : ", misses");
}

class LayerMaskTest : public RaycastTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(LayerMaskTest, BitOfTheObjectsLayerDecides) {
    const MaskCase& c = GetParam();
    BoxCollider* b = Box("B", {0, 0, 3});
    // Written straight to the object after its collider was added; the queries must still go by
    // it.
    b->gameObject()->layer = c.layer;
    // The queries take an int, so layer 31 lands on the sign bit. The table tests that layer on
    // its own.
    const int mask = Physics::Mask(c.mask);
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, mask), c.hits);
    // Both queries must filter alike; the box is the only collider, so the count is 1 or 0.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, mask).size(), c.hits ? 1u : 0u);
}

constexpr unsigned int kShotMask = 0xD3FFFFEBu;  // all but 2, 4, 26, 27, 29
constexpr unsigned int kDefault = static_cast<unsigned int>(Physics::DefaultRaycastLayers);

// Gives the table's masks readable names for the test names. The case labels must be distinct
// constants, so two masks with equal bits would not compile.
std::string MaskName(unsigned int mask) {
    switch (mask) {
        case kShotMask:
            return "ShotMask";
        case kDefault:
            return "DefaultMask";
        case 0xFFFFFFFFu:
            return "AllLayers";
        case 0u:
            return "NoLayers";
        // The shift is done on an unsigned one, which keeps bit 31 clear of signed overflow.
        case 1u << 31:
            return "Layer31Only";
    }
    return "Mask" + std::to_string(mask);
}

// The cases sit on both sides of the gaps in the shot mask, such as 3, 4 and 5, or 25 to 30.
// Layers 32 and -1 have no bit in a 32-bit mask, so they must miss even when all bits are set.
INSTANTIATE_TEST_SUITE_P(
    Masks, LayerMaskTest,
    ::testing::Values(
        MaskCase{0, kDefault, true}, MaskCase{1, kDefault, true}, MaskCase{2, kDefault, false},
        MaskCase{2, 0xFFFFFFFFu, true}, MaskCase{31, kDefault, true}, MaskCase{0, 0u, false},
        MaskCase{0, kShotMask, true}, MaskCase{1, kShotMask, true}, MaskCase{2, kShotMask, false},
        MaskCase{3, kShotMask, true}, MaskCase{4, kShotMask, false}, MaskCase{5, kShotMask, true},
        MaskCase{8, kShotMask, true}, MaskCase{25, kShotMask, true}, MaskCase{26, kShotMask, false},
        MaskCase{27, kShotMask, false}, MaskCase{28, kShotMask, true},
        MaskCase{29, kShotMask, false}, MaskCase{30, kShotMask, true},
        MaskCase{31, kShotMask, true}, MaskCase{31, 1u << 31, true}, MaskCase{30, 1u << 31, false},
        MaskCase{32, 0xFFFFFFFFu, false}, MaskCase{-1, 0xFFFFFFFFu, false}),
    [](const auto& info) {
        const MaskCase& c = info.param;
        // GoogleTest needs a different name for each case: layer and mask together tell them
        // apart.
        return test::CaseName("layer " + std::to_string(c.layer) + " " + MaskName(c.mask) +
                              (c.hits ? " hit" : " missed"));
    });

TEST_F(RaycastTest, DefaultMaskSkipsIgnoreRaycastButReachesWhatLiesBehind) {
    // The default mask leaves layer 2 out. The box must be passed through, not merely left
    // unreported.
    Box("Ignored", {0, 0, 3})->gameObject()->layer = 2;
    Box("Behind", {0, 0, 6});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name, "Behind");
}

TEST_F(RaycastTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
    BoxCollider* box = Box("B", {0, 0, 3});
    GameObject* parent = Object("Parent", {0, 0, 0});
    Box("Child", {0, 0, 6}, Vector3::one(), parent);
    RaycastHit hit;

    box->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name, "Child");
    // A disabled collider reports bounds of zero size.
    EXPECT_EQ(box->bounds().size(), Vector3::zero());

    parent->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Counts only colliders that take part: the disabled box and the child of the inactive parent
    // are both out.
    EXPECT_EQ(world.colliderCount(), 0u);

    // Both must return without being created again, and the nearer one is hit first as before.
    box->SetEnabled(true);
    parent->SetActive(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name, "B");
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 2u);
}

TEST_F(RaycastTest, DestroyedColliderLeavesTheWorldAtFrameEnd) {
    BoxCollider* box = Box("B", {0, 0, 3});
    engine.Destroy(box->gameObject());
    // The removal is checked only after a full engine step.
    engine.Step();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(world.colliderCount(), 0u);
}

TEST_F(RaycastTest, ChildColliderOfABodyReportsTheBodysObject) {
    GameObject* body = Object("Body", {0, 0, 5});
    auto* rb = body->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    // The collider sits on a child, while the body is on the parent, which has no collider of its
    // own.
    BoxCollider* part = Box("Part", {0, 1, 5}, Vector3::one(), body);
    Box("Static", {0, 0, 20});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, part);
    EXPECT_EQ(hit.rigidbody, rb);
    // With a body the hit names the body's object; only hit.collider tells which part was struck.
    EXPECT_EQ(hit.transform, body->transform());
    EXPECT_EQ(hit.gameObject(), body);
    EXPECT_EQ(part->attachedRigidbody(), rb);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    // Starts beyond the body at z = 15. The static box has no body, so the transform falls back to
    // the collider's own.
    ASSERT_TRUE(Physics::Raycast({0, 0, 15}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, hit.collider->transform());
    EXPECT_EQ(hit.gameObject()->name, "Static");
}

TEST_F(RaycastTest, TriggersAreHitUnlessTheWorldOrTheQuerySaysOtherwise) {
    Box("Zone", {0, 0, 3})->SetIsTrigger(true);
    Box("Wall", {0, 0, 6});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name, "Zone");
    // The query's own argument overrides the world's setting, here to skip the trigger.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject()->name, "Wall");

    // Changes what queries without an explicit choice do; an explicit Collide, as in the last
    // query here, still finds the trigger.
    world.queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name, "Wall");
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 1u);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.gameObject()->name, "Zone");
}

TEST_F(RaycastTest, RayStartingInsideAShapeDoesNotReportIt) {
    // Spans -1 to 1 about the ray's start. The far side at z = 1, met from within, must not count
    // as a hit.
    Box("Around", {0, 0, 0}, {2, 2, 2});
    Box("Ahead", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name, "Ahead");
}

TEST_F(RaycastTest, QueriesFollowTransformsAndSettingsChangedBetweenSteps) {
    BoxCollider* box = Box("B", {0, 0, 3});
    // No step runs in between, so the query itself has to pick the move up.
    box->transform()->SetPosition({0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

    box->SetSize({6, 6, 6});  // a blast zone grows in place
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The half depth is now 3, so the face is at 8 - 3 = 5.
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    // At x = 2.5 the ray would miss the unit box but is inside the new half width of 3.
    EXPECT_TRUE(Physics::Raycast({2.5f, 0, 0}, {0, 0, 1}));

    box->SetIsTrigger(true);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Physics::AllLayers,
                                  QueryTriggerInteraction::Ignore));
}

TEST_F(RaycastTest, WithoutAutoSyncQueriesSeeMovesOnlyAfterASync) {
    world.autoSyncTransforms = false;
    BoxCollider* box = Box("B", {0, 0, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));  // registration places it
    box->transform()->SetPosition({0, 0, 8});
    // Still finds the old place with its face at 2.5, although the transform already says 8.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    // A fixed step syncs transforms even with automatic syncing off.
    FixedSteps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // Leaving the world is never deferred.
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(RaycastTest, TerrainIsToldApartByTypeAndFlag) {
    // The terrain extends from its object's position in +x and +z. Starting at -100 with a size of
    // 200, it covers -100 to 100 on both axes.
    GameObject* ground = Object("Ground", {-100, 0, -100});
    auto* terrain = ground->AddComponent<TerrainCollider>();
    terrain->SetWidth(200);
    terrain->SetLength(200);
    Box("Crate", {0, 1, 0}, {2, 2, 2});

    RaycastHit hit;
    // Well away from the crate, so the ground itself is hit.
    ASSERT_TRUE(Physics::Raycast({50, 10, 50}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, terrain);
    EXPECT_NE(dynamic_cast<TerrainCollider*>(hit.collider), nullptr);
    EXPECT_TRUE(hit.collider->isTerrain());
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_TRUE(Close(hit.normal, {0, 1, 0}));

    // The crate reaches from y = 0 to 2, so the ray down at the origin meets it before the ground.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name, "Crate");
    EXPECT_FALSE(hit.collider->isTerrain());
    // The tile grows from its corner: nothing past its far edge.
    EXPECT_FALSE(Physics::Raycast({101, 10, 0}, {0, -1, 0}, 100.0f));
}

TEST_F(RaycastTest, OverlapSphereFindsTouchedCollidersOldestFirst) {
    BoxCollider* a = Box("A", {2, 0, 0});
    // The nearest face is at 2.4 - 0.5 = 1.9, just within the radius of 2 although the centre lies
    // outside.
    BoxCollider* b = Box("B", {-2.4f, 0, 0});
    Box("Far", {5, 0, 0});
    Box("Masked", {0, 2, 0})->gameObject()->layer = 8;
    // Its surface comes within 2.5 - 0.6 = 1.9 of the centre.
    SphereCollider* s = Sphere("S", {0, 0, 2.5f}, 0.6f);

    const auto found = Physics::OverlapSphere({0, 0, 0}, 2.0f);
    // Far is out of reach with its face at 4.5. The rest come in order of creation: A, B, Masked,
    // S.
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0], a);
    EXPECT_EQ(found[1], b);
    EXPECT_EQ(found[3], s);

    // All bits but layer 8, which drops Masked.
    const auto masked = Physics::OverlapSphere({0, 0, 0}, 2.0f, ~(1 << 8));
    EXPECT_EQ(masked.size(), 3u);
    // The closest faces are 1.5 away, so radius 1 touches nothing; a negative radius also gives an
    // empty result.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.0f).empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1.0f).empty());
}

TEST_F(RaycastTest, OverlapSphereSeesCollidersOfBodies) {
    Rigidbody* rb = FloatingBody("Crate", {0, 0, 3});
    // The crate's face is at 2.5, within the radius of 3, and the collider found leads back to its
    // body.
    const auto found = Physics::OverlapSphere({0, 0, 0}, 3.0f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->attachedRigidbody(), rb);
}

}  // namespace
}  // namespace vx
