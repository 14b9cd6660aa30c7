/*
 * Checks how rigid bodies move and how their motion shows in transforms and queries. Forces,
 * torques and explosions are collected on the body and act at the next fixed step, so the tests
 * apply them, step the world and then read velocity or pose. Expected values are worked out by
 * hand from the 0.02 s step, and bodies without gravity keep other motion out of the sums. The
 * rest covers kinematic, teleported, disabled and compound bodies, bad input, and whether two runs
 * of one scene agree exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/physics/PhysicsFixture.h"

namespace vx {
namespace {

using test::Close;

class RigidbodyTest : public test::PhysicsFixture {
  protected:
    float dt() const { return engine.fixedDeltaTime(); }
};

TEST_F(RigidbodyTest, FallsUnderGravityForOneSecond) {
    GameObject* g = Box("Ball", {0, 0, 0})->gameObject();
    auto* rb = g->AddComponent<Rigidbody>();
    // One second is 50 fixed steps of 0.02 s.
    engine.Advance(1.0);
    // Half g t squared, give or take the step-wise integration.
    EXPECT_NEAR(g->transform()->position().y, -4.905f, 0.15f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(g->transform()->position().x, 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, GravityCanBeSwitchedOffPerBodyAndChangedForTheWorld) {
    Rigidbody* floating = FloatingBody("Floating", {0, 0, 0});
    GameObject* g = Box("Falling", {5, 0, 0})->gameObject();
    g->AddComponent<Rigidbody>();
    // Replaces the gravity vector as a whole, so nothing pulls along y any more. After 50 steps,
    // one second, the falling box has gone about half of 2 along -z, which is 1.
    world.SetGravity({0, 0, -2});
    FixedSteps(50);
    EXPECT_TRUE(Close(floating->transform()->position(), {0, 0, 0}, 1e-5f));
    EXPECT_NEAR(g->transform()->position().z, -1.0f, 0.05f);
    EXPECT_NEAR(g->transform()->position().y, 0.0f, 1e-5f);

    // Switching gravity on takes effect at the next step, with no need to add the body again.
    floating->useGravity = true;
    FixedSteps(1);
    EXPECT_LT(floating->velocity().z, 0.0f);
}

TEST_F(RigidbodyTest, RestsOnAStaticFloor) {
    // The floor's top is at -0.5 + 0.5 = 0, so the unit crate comes to rest with its centre at
    // 0.5. Falling 2.5 units takes about 0.7 s, which leaves over two seconds to settle.
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = Box("Crate", {0, 3, 0})->gameObject();
    crate->AddComponent<Rigidbody>();
    engine.Advance(3.0);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
}

// Force gives 10 / 2 * 0.02 = 0.1, Acceleration 10 * 0.02 = 0.2, Impulse 10 / 2 = 5, and
// VelocityChange 10 as it stands.
struct ModeCase {
    ForceMode mode;
    float expectedDeltaV;  // for 10 N on 2 kg over one 0.02 s step
};

const char* ModeName(ForceMode m) {
    switch (m) {
        case ForceMode::Force:
            return "Force";
        case ForceMode::Acceleration:
            return "Acceleration";
        case ForceMode::Impulse:
            return "Impulse";
        case ForceMode::VelocityChange:
            return "VelocityChange";
    }
    // Reached only by a value that is none of the four modes.
    return "Unknown";
}

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << ModeName(c.mode) << ", dv " << c.expectedDeltaV;
}

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModeTest, ChangesVelocityByMassAndStepAsTheModeSays) {
    Rigidbody* rb = FloatingBody("Body", {0, 0, 0}, 2.0f);
    rb->AddForce({10, 0, 0}, GetParam().mode);
    EXPECT_TRUE(Close(rb->velocity(), Vector3::zero()));  // acts at the step
    FixedSteps(1);
    EXPECT_NEAR(rb->velocity().x, GetParam().expectedDeltaV, 1e-4f);
    // A second step with no new force: the velocity must stay, since a force is used up by the
    // step it acts in.
    FixedSteps(1);
    EXPECT_NEAR(rb->velocity().x, GetParam().expectedDeltaV, 1e-4f);  // once only
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ModeCase{ForceMode::Force, 0.1f},
                                           ModeCase{ForceMode::Acceleration, 0.2f},
                                           ModeCase{ForceMode::Impulse, 5.0f},
                                           ModeCase{ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(ModeName(info.param.mode)); });

TEST_F(RigidbodyTest, ForcesActWithTheMassSetBeforeTheStep) {
    Rigidbody* rb = FloatingBody("Body", {0, 0, 0});
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);
    // Mass is read when the step applies the force: 100 / 100 = 1. Dividing at the call, with mass
    // 1, would have given 100.
    rb->mass = 100;
    FixedSteps(1);
    EXPECT_NEAR(rb->velocity().y, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ForceAtAPointSpinsTheBodyAboutItsCentre) {
    Rigidbody* rb = FloatingBody("Body", {0, 0, 0});
    // The point lies outside the box; what counts is its offset from the centre. The full impulse
    // still goes into the linear velocity.
    rb->AddForceAtPosition({0, 0, 10}, {1, 0, 0}, ForceMode::Impulse);
    FixedSteps(1);
    EXPECT_NEAR(rb->velocity().z, 10.0f, 1e-3f);
    // r x F = (1,0,0) x (0,0,10) points down the y axis.
    EXPECT_LT(rb->angularVelocity().y, -1.0f);
    EXPECT_NEAR(rb->angularVelocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().z, 0.0f, 1e-4f);

    Rigidbody* frozen = FloatingBody("Frozen", {10, 0, 0});
    // The same push one unit off centre, plus a direct torque, must now leave no spin while the
    // linear velocity still reaches 10.
    frozen->freezeRotation = true;
    frozen->AddForceAtPosition({0, 0, 10}, {11, 0, 0}, ForceMode::Impulse);
    frozen->AddTorque({5, 5, 5}, ForceMode::VelocityChange);
    FixedSteps(5);
    EXPECT_TRUE(Close(frozen->angularVelocity(), Vector3::zero(), 1e-6f));
    EXPECT_LT(Quaternion::Angle(frozen->transform()->rotation(), Quaternion::identity()), 1e-3f);
    EXPECT_NEAR(frozen->velocity().z, 10.0f, 1e-3f);
}

TEST_F(RigidbodyTest, TorqueTurnsTheTransform) {
    Rigidbody* rb = FloatingBody("Body", {0, 0, 0});
    // Without angular drag the spin stays at 1 rad/s, so 50 steps turn the body by 1 rad, or
    // 57.2958 degrees.
    rb->angularDrag = 0;
    rb->AddTorque({0, 1, 0}, ForceMode::VelocityChange);  // 1 rad/s about y
    FixedSteps(50);
    EXPECT_NEAR(rb->transform()->eulerAngles().y, 57.2958f, 0.5f);
}

TEST_F(RigidbodyTest, PositionConstraintsAndDragShapeTheMotion) {
    GameObject* g = Box("Body", {0, 0, 0})->gameObject();
    auto* rb = g->AddComponent<Rigidbody>();
    // Gravity is left on, and the constraint alone holds y at 0. Motion along x stays free: 2 * 10
    // * 0.02 = 0.4.
    rb->constraints = Rigidbody::FreezePositionY;
    rb->SetVelocity({2, 0, 0});
    FixedSteps(10);
    EXPECT_NEAR(g->transform()->position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(g->transform()->position().x, 0.4f, 1e-3f);

    Rigidbody* dragged = FloatingBody("Dragged", {10, 0, 0});
    dragged->drag = 5;
    dragged->SetVelocity({1, 0, 0});
    FixedSteps(1);
    // Drag divides the velocity: 1 / 1.1 = 0.909. Multiplying by 1 - 0.1 would give 0.9, which the
    // tolerance tells apart.
    EXPECT_NEAR(dragged->velocity().x, 1.0f / (1.0f + 0.02f * 5), 1e-4f);
}

// Impulse mode so that one step shows the explosion's velocity change directly (mass 1).
class ExplosionTest : public RigidbodyTest {};

// The strength is 10 * (1 - distance / 10), measured to the body's position: 0.1 away gives 9.9, 5
// gives 5, 9 gives 1. At 11 the factor would be negative, but the result must be zero and not a
// pull inwards.
TEST_F(ExplosionTest, StrengthFallsLinearlyToZeroAtTheRadius) {
    Rigidbody* nearBody = FloatingBody("Near", {0.1f, 0, 0});
    Rigidbody* half = FloatingBody("Half", {0, 0, 5});
    Rigidbody* edge = FloatingBody("Edge", {-9, 0, 0});
    Rigidbody* beyond = FloatingBody("Beyond", {0, 0, -11});
    for (Rigidbody* rb : {nearBody, half, edge, beyond})
        rb->AddExplosionForce(10, {0, 0, 0}, 10, 0, ForceMode::Impulse);
    FixedSteps(1);
    EXPECT_NEAR(nearBody->velocity().magnitude(), 9.9f, 1e-3f);
    EXPECT_NEAR(half->velocity().magnitude(), 5.0f, 1e-3f);
    EXPECT_NEAR(edge->velocity().magnitude(), 1.0f, 1e-3f);
    EXPECT_TRUE(Close(beyond->velocity(), Vector3::zero(), 1e-6f));
    // Away from the centre.
    EXPECT_TRUE(Close(nearBody->velocity().normalized(), {1, 0, 0}));
    EXPECT_TRUE(Close(half->velocity().normalized(), {0, 0, 1}));
    EXPECT_TRUE(Close(edge->velocity().normalized(), {-1, 0, 0}));
}

TEST_F(ExplosionTest, UpwardModifierTiltsTheDirectionButNotTheStrength) {
    Rigidbody* rb = FloatingBody("Body", {5, 0, 0});
    // The modifier lowers the blast centre by 3 for the direction only, so the push runs along (5,
    // 3, 0). The strength still uses the real distance of 5, giving 5; the lowered centre, about
    // 5.83 away, would give 4.17.
    rb->AddExplosionForce(10, {0, 0, 0}, 10, 3, ForceMode::Impulse);
    FixedSteps(1);
    const Vector3 v = rb->velocity();
    EXPECT_NEAR(v.magnitude(), 5.0f, 1e-3f);
    EXPECT_NEAR(v.y / v.x, 3.0f / 5.0f, 1e-3f);
    EXPECT_NEAR(v.z, 0.0f, 1e-5f);
}

TEST_F(ExplosionTest, AtItsOwnCentreABodyIsThrownUpAndRadiusZeroMeansFullStrength) {
    Rigidbody* self = FloatingBody("Self", {0, 0, 0});
    // At distance zero the falloff takes nothing away, and the lift of 3 is all that remains of
    // the direction, so the whole 1000 goes up.
    self->AddExplosionForce(1000, {0, 0, 0}, 1000, 3, ForceMode::Impulse);
    Rigidbody* far = FloatingBody("Far", {100, 0, 0});
    // A radius of zero switches the falloff off, so a body 100 away still gets the full 10.
    far->AddExplosionForce(10, {0, 0, 0}, 0, 0, ForceMode::Impulse);
    FixedSteps(1);
    EXPECT_TRUE(Close(self->velocity(), {0, 1000, 0}, 0.05f));
    EXPECT_TRUE(Close(far->velocity(), {10, 0, 0}, 1e-3f));
}

TEST_F(ExplosionTest, DefaultModeIsAForceOverTheStep) {
    Rigidbody* rb = FloatingBody("Body", {0, 0, 5});
    rb->AddExplosionForce(100, {0, 0, 0}, 10);
    FixedSteps(1);
    // Halfway out the strength is 50, and acting for 0.02 s on mass 1 it gives a velocity of 1.
    EXPECT_NEAR(rb->velocity().z, 100 * 0.5f * 0.02f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    GameObject* pusher = Box("Pusher", {0, 0, 0})->gameObject();
    auto* kin = pusher->AddComponent<Rigidbody>();
    kin->isKinematic = true;
    Rigidbody* ball = FloatingBody("Ball", {2, 0, 0});

    for (int i = 1; i <= 40; ++i) {
        // Moving 0.05 in each 0.02 s step is 2.5 units per second. The boxes touch once the
        // pusher's centre reaches x = 1.
        pusher->transform()->SetPosition({0.05f * i, 0, 0});
        FixedSteps(1);
        EXPECT_NEAR(pusher->transform()->position().x, 0.05f * i, 1e-6f);  // never moved by physics
    }
    EXPECT_TRUE(Close(pusher->transform()->position(), {2, 0, 0}, 1e-6f));
    // The pusher ends at 2 with its front at 2.5, so the ball's centre belongs near 3 or beyond;
    // 2.9 leaves room for slight overlap.
    EXPECT_GT(ball->transform()->position().x, 2.9f);  // shoved ahead, not passed through
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.rigidbody, kin);
    // Its rear face is at 2 - 0.5 = 1.5, so queries agree with the transform.
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-3f);
}

TEST_F(RigidbodyTest, MovingADynamicBodysTransformTeleportsIt) {
    Rigidbody* rb = FloatingBody("Body", {0, 0, 0});
    rb->SetVelocity({1, 0, 0});
    FixedSteps(1);
    // The step must start from the written position, not overwrite it, and must keep the velocity:
    // 10 + 1 * 0.02 = 10.02.
    rb->transform()->SetPosition({10, 5, 0});
    FixedSteps(1);
    EXPECT_TRUE(Close(rb->transform()->position(), {10.02f, 5, 0}, 1e-4f));
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, DisabledBodyLeavesItsCollidersStaticAndKeepsItsVelocity) {
    Rigidbody* rb = FloatingBody("Body", {0, 0, 3});
    rb->SetVelocity({0, 0, 1});
    // The component goes out while its collider stays: the ray still hits the box but reports no
    // body.
    rb->SetEnabled(false);
    FixedSteps(10);
    EXPECT_TRUE(Close(rb->transform()->position(), {0, 0, 3}, 1e-6f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);

    // The velocity set before the pause carries on: 3 + 10 * 0.02 * 1 = 3.2.
    rb->SetEnabled(true);
    FixedSteps(10);
    EXPECT_NEAR(rb->transform()->position().z, 3.2f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.rigidbody, rb);
}

TEST_F(RigidbodyTest, BodyOfSeveralCollidersFallsAsOneAndRaysFindItsParts) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* body = Object("Cart", {0, 2, 0});
    auto* rb = body->AddComponent<Rigidbody>();
    // Only the right part will have support, so without this the cart could tip to the left.
    rb->freezeRotation = true;
    Box("Left", {-1, 2, 0}, Vector3::one(), body);
    // Spans y from 0.5 to 2.5, one unit lower at the bottom than the left part. The cart therefore
    // drops 0.5, from 2 to 1.5, and the left part stops with its bottom at 1.
    BoxCollider* right = Box("Right", {1, 1.5f, 0}, {1, 2, 1}, body);
    engine.Advance(2.0);
    // The lower right part stands on the floor and holds the left one up.
    EXPECT_NEAR(right->bounds().min().y, 0.0f, 0.05f);
    EXPECT_NEAR(body->transform()->position().y, 1.5f, 0.05f);
    EXPECT_NEAR(engine.Find("Left")->GetComponent<BoxCollider>()->bounds().min().y, 1.0f, 0.05f);
    RaycastHit hit;
    // Finds the part by its collider but names the cart as the object, as for other bodies with
    // child colliders.
    ASSERT_TRUE(Physics::Raycast({1, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, right);
    EXPECT_EQ(hit.gameObject(), body);
    EXPECT_NEAR(hit.point.y, right->bounds().max().y, 1e-3f);
}

TEST_F(RigidbodyTest, BodyColliderTurnedIntoAGrowingTriggerAndBack) {
    Rigidbody* box = FloatingBody("Crate", {0, 0, 5});
    auto* collider = box->GetComponent<BoxCollider>();
    collider->SetIsTrigger(true);
    // A half depth of 3 about z = 5 puts the face at 2, so the ray still starts outside the box.
    collider->SetSize({6, 6, 6});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, box);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, Physics::AllLayers,
                                  QueryTriggerInteraction::Ignore));
    // Steps the body while it is a trigger, so the change back is made on a collider the world has
    // already simulated.
    FixedSteps(3);

    collider->SetIsTrigger(false);
    collider->SetSize(Vector3::one());
    box->useGravity = true;
    // One step is enough to show that the body falls again, and too short to drop the box out of
    // the ray's way.
    FixedSteps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-2f);
    EXPECT_LT(box->velocity().y, 0.0f);
}

TEST_F(RigidbodyTest, BadInputIsIgnoredOrFallsBackWithALogLine) {
    Rigidbody* rb = FloatingBody("Body", {0, 0, 0});
    // All three calls must leave the body at rest. One NaN let through would spread to its
    // velocity and pose.
    rb->AddForce({NAN, 0, 0}, ForceMode::Impulse);
    rb->SetVelocity({INFINITY, 0, 0});
    rb->AddExplosionForce(NAN, {0, 0, 0}, 10);
    FixedSteps(1);
    EXPECT_TRUE(Close(rb->velocity(), Vector3::zero(), 1e-6f));
    EXPECT_TRUE(engine.log().Contains("non-finite force ignored"));
    EXPECT_TRUE(engine.log().Contains("non-finite velocity ignored"));

    // Assigning the field does no checking; the log line is looked for after the step. The body
    // then moves as if it had the tiny mass noted below: 1e-7 / 1e-7 = 1.
    rb->mass = -3;
    rb->AddForce({0, 0, 1e-7f}, ForceMode::Impulse);
    FixedSteps(1);
    EXPECT_TRUE(engine.log().Contains("mass -3"));
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-3f);  // 1e-7 kg
}

TEST_F(RigidbodyTest, SameScenarioGivesBitIdenticalPosesInTwoRuns) {
    auto run = [](std::vector<Vector3>& out) {
        // Each run gets an engine of its own, so nothing carries over from the first to the
        // second.
        Engine e;
        GameObject* floor = e.CreateObject("Floor");
        floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        for (int i = 0; i < 6; ++i) {
            GameObject* g = e.CreateObject("Crate" + std::to_string(i));
            // Each crate is shifted and turned more than the one before, so they are set to tumble
            // against each other and the outcome depends on the order in which contacts are
            // solved.
            g->transform()->SetPosition({0.3f * i, 1.0f + 1.1f * i, 0.1f * i});
            g->transform()->SetEulerAngles({10.0f * i, 20.0f * i, 0});
            g->AddComponent<BoxCollider>();
            g->AddComponent<Rigidbody>();
        }
        e.Advance(2.0);
        // Copies the positions out before the engine goes away. The floor is included, and the
        // objects must come in the same order in both runs.
        for (GameObject* g : e.LiveObjects()) out.push_back(g->transform()->position());
    };
    std::vector<Vector3> a, b;
    run(a);
    run(b);
    // Stops here on unequal counts, since the loop indexes both lists by the size of the first.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Exact comparison on purpose: a tolerance would hide small differences in rounding or
        // order that grow over a longer run.
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        EXPECT_EQ(a[i].z, b[i].z);
    }
}

}  // namespace
}  // namespace vx
