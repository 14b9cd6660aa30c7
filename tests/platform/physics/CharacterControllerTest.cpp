/*
 * Checks how a character controller falls, walks, slides along a wall and meets rays and rigid
 * bodies. The fixture hangs it 3 units above a wide floor, so it has no ground until a test moves
 * it, either frame by frame through a component that calls SimpleMove or in one go with Move.
 * Several tests begin with a Move of 5 units down, more than the drop, to set it on the floor.
 */
#include <gtest/gtest.h>

#include "platform/physics/CharacterController.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace vx {
namespace {

class CharacterControllerTest : public test::PhysicsFixture {
  protected:
    void SetUp() override {
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40});  // top face at y = 0
        cc = Object("Walker", {0, 3, 0})->AddComponent<CharacterController>();
    }
    // Holds only while the capsule is centred on the transform and the object is unscaled.
    float Bottom() const { return cc->transform()->position().y - cc->height() * 0.5f; }
    CharacterController* cc = nullptr;
};

// Drives SimpleMove from a component so it runs with the frame's delta time.
class Walker : public Component {
  public:
    Vector3 speed;
    // Looks the controller up on its own object, so it must be added beside one.
    void Update() override { GetComponent<CharacterController>()->SimpleMove(speed); }
};

VX_REFLECT(Walker) {}

TEST_F(CharacterControllerTest, FallsUntilGroundedOnTheFloor) {
    auto* walker = cc->gameObject()->AddComponent<Walker>();
    engine.Step(2);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_LT(cc->velocity().y, 0.0f);
    engine.Advance(2.0);
    EXPECT_TRUE(cc->isGrounded());
    // Masked, because other contact bits may be set as well.
    EXPECT_EQ(cc->collisionFlags() & CharacterController::CollidedBelow,
              CharacterController::CollidedBelow);
    EXPECT_NEAR(Bottom(), cc->skinWidth, 0.02f);

    // Walking keeps the ground contact and covers the distance.
    walker->speed = {3, 0, 0};
    engine.Advance(1.0);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->transform()->position().x, 3.0f, 0.1f);
    EXPECT_NEAR(Bottom(), cc->skinWidth, 0.02f);
}

TEST_F(CharacterControllerTest, MoveStopsAtAWallAndSlidesAlongIt) {
    cc->transform()->SetPosition({0, 1.1f, 0});
    Box("Wall", {3, 1, 0}, {1, 2, 10});  // face at x = 2.5
    // Move takes a displacement, not a speed: of the 4 units along x only the part up to the wall
    // is covered, while the 2 along z are kept in full.
    const int flags = cc->Move({4, 0, 2});
    EXPECT_EQ(flags, CharacterController::CollidedSides);
    EXPECT_FALSE(cc->isGrounded());
    const Vector3 p = cc->transform()->position();
    EXPECT_NEAR(p.x, 2.5f - cc->radius() - cc->skinWidth, 0.03f);
    EXPECT_NEAR(p.z, 2.0f, 0.05f);
    EXPECT_NEAR(p.y, 1.1f, 1e-3f);
}

TEST_F(CharacterControllerTest, HorizontalMoveAboveGroundIsNotGrounded) {
    cc->Move({0, -5, 0});
    ASSERT_TRUE(cc->isGrounded());
    // Grounding reflects the latest Move alone: this one has no downward part, so it touches
    // nothing and clears the state the first one set.
    cc->Move({1, 0, 0});
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_EQ(cc->collisionFlags(), CharacterController::CollidedNone);
}

TEST_F(CharacterControllerTest, RaysHitItButADownRayFromItsCentreFindsTheGround) {
    cc->Move({0, -5, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, cc->bounds().center.y, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, cc);
    EXPECT_NEAR(hit.point.x, -cc->radius(), 1e-3f);
    // The ground probe of walking enemies starts inside the capsule.
    ASSERT_TRUE(Physics::Raycast(cc->bounds().center, {0, -1, 0}, hit, 1.1f + cc->skinWidth));
    EXPECT_EQ(hit.gameObject()->name, "Floor");
}

TEST_F(CharacterControllerTest, BodiesLandOnIt) {
    cc->Move({0, -5, 0});
    GameObject* crate = Box("Crate", {0, 4, 0}, {0.5f, 0.5f, 0.5f})->gameObject();
    crate->AddComponent<Rigidbody>();
    FixedSteps(100);
    // The crate is 0.5 high, so at rest its centre is 0.25 above the capsule's top.
    EXPECT_NEAR(crate->transform()->position().y, cc->bounds().max().y + 0.25f, 0.05f);
}

TEST_F(CharacterControllerTest, NonFiniteMotionIsIgnored) {
    const Vector3 before = cc->transform()->position();
    cc->Move({NAN, 0, 0});
    EXPECT_EQ(cc->transform()->position(), before);
    EXPECT_TRUE(engine.log().Contains("non-finite motion ignored"));
}

}  // namespace
}  // namespace vx
