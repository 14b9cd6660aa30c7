/*
 * Checks what colliders derive from their object: world bounds from pose and scale, layer and tag,
 * and the rigid body they belong to. Other tests change a collider or its transform and cast a ray
 * straight away, so they also show that queries see the change without a physics step between. The
 * rest cover degenerate and non-finite input, the reflected field names and instantiated copies.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/CharacterController.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace vx {
namespace {

using test::Close;

class ColliderTest : public test::PhysicsFixture {};

TEST_F(ColliderTest, BoundsCoverTheWorldShape) {
    BoxCollider* box = Box("Box", {1, 2, 3}, {2, 1, 1});
    EXPECT_TRUE(Close(box->bounds().center, {1, 2, 3}));
    EXPECT_TRUE(Close(box->bounds().extents, {1, 0.5f, 0.5f}));

    box->transform()->SetEulerAngles({0, 90, 0});
    box->transform()->SetLocalScale({1, 2, 1});
    // The half size (1, 0.5, 0.5) is scaled to (1, 1, 0.5), then the quarter turn swaps x and z to
    // give (0.5, 1, 1). The centre moves from z = 3 to z = 2.
    box->SetCenter({1, 0, 0});  // turned onto -z by the rotation
    EXPECT_TRUE(Close(box->bounds().center, {1, 2, 2}));
    EXPECT_TRUE(Close(box->bounds().extents, {0.5f, 1, 1}));

    auto* capsule = Object("Capsule", {0, 0, 0})->AddComponent<CapsuleCollider>();
    // Direction 2 is the z axis, so half the height of 4 shows up in the z extent.
    capsule->SetDirection(2);
    capsule->SetHeight(4);
    EXPECT_TRUE(Close(capsule->bounds().extents, {0.5f, 0.5f, 2}));

    SphereCollider* sphere = Sphere("Sphere", {0, 5, 0}, 1.0f);
    // The largest magnitude, 3, scales the radius of 1 on all axes, so the sphere stays round.
    sphere->transform()->SetLocalScale({1, -3, 2});  // mirrored axes still size by magnitude
    EXPECT_TRUE(Close(sphere->bounds().extents, {3, 3, 3}));
}

TEST_F(ColliderTest, LayerAndTagComeFromTheObject) {
    BoxCollider* box = Box("Box", {0, 0, 0});
    box->gameObject()->tag = "Enemy";
    box->gameObject()->layer = 9;
    EXPECT_TRUE(box->CompareTag("Enemy"));
    EXPECT_EQ(box->layer(), 9);
}

TEST_F(ColliderTest, AttachedRigidbodyIsTheNearestEnabledOne) {
    GameObject* root = Object("Root", {0, 0, 0});
    auto* outer = root->AddComponent<Rigidbody>();
    GameObject* mid = Object("Mid", {0, 0, 0}, root);
    auto* inner = mid->AddComponent<Rigidbody>();
    BoxCollider* leaf = Box("Leaf", {0, 0, 0}, Vector3::one(), mid);
    EXPECT_EQ(leaf->attachedRigidbody(), inner);
    // The search skips a disabled body and carries on up the parents to the outer one.
    inner->SetEnabled(false);
    EXPECT_EQ(leaf->attachedRigidbody(), outer);
    EXPECT_EQ(Box("Loose", {5, 0, 0})->attachedRigidbody(), nullptr);
}

TEST_F(ColliderTest, DegenerateSizesStillBuildAndHit) {
    // With no depth, both z faces lie at z = 5, hence the distance of 5 below.
    BoxCollider* flat = Box("Flat", {0, 0, 5}, {1, 1, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, flat);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);

    flat->transform()->SetLocalScale(Vector3::zero());
    // Whether the ray hits a box scaled to nothing is left open; the query and the step after it
    // just have to get through.
    EXPECT_NO_FATAL_FAILURE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    FixedSteps(1);
}

TEST_F(ColliderTest, NonFinitePoseTakesTheColliderOutUntilItIsFiniteAgain) {
    BoxCollider* box = Box("Box", {0, 0, 5});
    box->transform()->SetPosition({NAN, 0, 5});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    FixedSteps(1);
    EXPECT_TRUE(engine.log().Contains("non-finite pose"));
    // A finite position is enough to bring it back; the component is not added again.
    box->transform()->SetPosition({0, 0, 5});
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(ColliderTest, SceneFilesSetColliderAndBodyFields) {
    const TypeInfo* box = Registry::Instance().Find("BoxCollider");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->FindField("size"), nullptr);
    EXPECT_NE(box->FindField("isTrigger"), nullptr);  // from the Collider base
    EXPECT_NE(box->FindField("center"), nullptr);
    for (const char* type : {"SphereCollider", "CapsuleCollider", "TerrainCollider",
                             "CharacterController", "Rigidbody"})
        EXPECT_NE(Registry::Instance().Find(type), nullptr) << type;
    const TypeInfo* rb = Registry::Instance().Find("Rigidbody");
    for (const char* field : {"mass", "useGravity", "isKinematic", "interpolation",
                              "freezeRotation", "constraints", "drag"})
        EXPECT_NE(rb->FindField(field), nullptr) << field;
}

TEST_F(ColliderTest, InstantiatedCopiesJoinTheWorld) {
    BoxCollider* box = Box("Original", {0, 0, 5});
    box->SetSize({3, 3, 3});
    // The copy lies 10 above the original, out of reach of its 1.5 half size. Its near face at 5 -
    // 1.5 = 3.5 proves that the size set above was copied too.
    GameObject* copy = engine.Instantiate(box->gameObject(), {0, 10, 5}, Quaternion::identity());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), copy);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

}  // namespace
}  // namespace vx
