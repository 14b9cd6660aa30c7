/*
 * Checks two components that overwrite the rotation of one body segment after the frame's
 * animation has posed it. The enemy one builds the turn from its own two angles and its parent's
 * roll; the player one copies the turn of the rig that holds the camera. PoseWriter plays the
 * animation, so a segment that ends a step with any other pose proves that the late step ran after
 * it.
 */
#include <gtest/gtest.h>

#include "game/enemies/BodyRotateSegment.h"
#include "game/enemies/BodyRotateSegmentEnemy.h"
#include "platform/render/Camera.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace vx::testing {
namespace {

// Stands for the frame's animation: writes a pose onto the segment before the late step.
struct PoseWriter : Component {
    // While this is null, Update leaves the scene alone.
    Transform* segment = nullptr;
    void Update() override {
        // No test aims at 5, 5, 5, so finding this pose means that no rotator wrote after it.
        if (segment) segment->SetLocalRotation(Quaternion::Euler(5, 5, 5));
    }
};

class BodyRotateSegmentTest : public EnemyFixture {};

TEST_F(BodyRotateSegmentTest, ZombieSegmentHoldsItsAimWithTheParentsRoll) {
    GameObject* root = engine.CreateObject("Zombie");
    root->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 12));
    GameObject* rig = Child(root, "Rig");
    GameObject* spine = Child(rig, "Hips/Spine");
    auto* rotator = rig->AddComponent<BodyRotateSegmentEnemy>();
    rotator->rotateSegment = spine->transform();
    rotator->segmentRotateDegree = -15;
    rotator->segmentRotateDegreeY = 70;
    rig->AddComponent<PoseWriter>()->segment = spine->transform();
    engine.Step();
    // Pitch -15 and yaw 70 are the rotator's own fields; the roll of 12 comes from Zombie, the
    // parent of the rig that carries the rotator.
    EXPECT_TRUE(SameTurn(spine->transform()->localRotation(), Quaternion::Euler(-15, 70, 12)));

    rotator->SetEnabled(false);
    engine.Step();
    EXPECT_TRUE(SameTurn(spine->transform()->localRotation(), Quaternion::Euler(5, 5, 5)))
        << "disabled: the animated pose stands";
}

TEST_F(BodyRotateSegmentTest, ZombieSegmentWithoutAParentTakesNoRoll) {
    // Created at the top of the scene, so there is no parent to take a roll from and it counts as
    // 0.
    GameObject* rig = engine.CreateObject("Rig");
    GameObject* spine = Child(rig, "Spine");
    auto* rotator = rig->AddComponent<BodyRotateSegmentEnemy>();
    rotator->rotateSegment = spine->transform();
    rotator->segmentRotateDegree = 10;
    rotator->segmentRotateDegreeY = -30;
    engine.Step();
    EXPECT_TRUE(SameTurn(spine->transform()->localRotation(), Quaternion::Euler(10, -30, 0)));
}

TEST_F(BodyRotateSegmentTest, PlayerSegmentFollowsTheAimingRigOfTheCameraNamedCamera) {
    GameObject* aim = engine.CreateObject("AimRig");
    GameObject* camObj = Child(aim, "Camera");
    camObj->AddComponent<Camera>();
    GameObject* figure = engine.CreateObject("Player");
    GameObject* chest = Child(figure, "Chest");
    auto* follower = figure->AddComponent<BodyRotateSegment>();
    follower->rotateSegment = chest->transform();
    figure->AddComponent<PoseWriter>()->segment = chest->transform();
    // Only the parent is turned. The camera's own local rotation stays untouched, so the segment
    // must be following the rig.
    aim->transform()->SetLocalRotation(Quaternion::Euler(20, -35, 0));
    engine.Step();
    // The test never sets cam; the component has found it by itself within the first step.
    EXPECT_EQ(follower->cam.get(), camObj->GetComponent<Camera>());
    EXPECT_TRUE(SameTurn(chest->transform()->localRotation(), Quaternion::Euler(20, -35, 0)));
    aim->transform()->SetLocalRotation(Quaternion::Euler(-5, 60, 0));
    engine.Step();
    EXPECT_TRUE(SameTurn(chest->transform()->localRotation(), Quaternion::Euler(-5, 60, 0)));
}

TEST_F(BodyRotateSegmentTest, PlayerSegmentWithoutCameraKeepsItsPose) {
    GameObject* figure = engine.CreateObject("Player");
    GameObject* chest = Child(figure, "Chest");
    chest->transform()->SetLocalRotation(Quaternion::Euler(0, 45, 0));
    figure->AddComponent<BodyRotateSegment>()->rotateSegment = chest->transform();
    // No camera exists and no PoseWriter runs, so any write by the component would replace the 45
    // degree turn.
    engine.Step(2);
    EXPECT_TRUE(SameTurn(chest->transform()->localRotation(), Quaternion::Euler(0, 45, 0)));
}

}  // namespace
}  // namespace vx::testing
