/*
 * Tests how finger movement becomes the rig's aim. A drag that starts in the aim zone shifts a
 * target (rotationXtemp, rotationYtemp) by pixels x 0.05 x gain; the smoothed aim (rotationX,
 * rotationY) follows by a third of the gap per frame, and limits act on both. Most tests load the
 * rig scene through AimFixture and compare these fields or the resulting transforms. The last
 * group covers other pointer and touch controllers on bare engines.
 */
#include <cmath>
#include <optional>

#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "game/weapons/CameraControllesAssaults.h"
#include "game/weapons/FPSInputController.h"
#include "game/weapons/MouseDragRotate.h"
#include "game/weapons/ObjectRotateWithMouse.h"
#include "platform/input/TouchZone.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/weapons/AimFixture.h"

namespace vx {
namespace {

using testing::AimFixture;

class AimingTest : public AimFixture {};

// Yaw of a rotation about the vertical, in (-180, 180].
float YawOf(const Quaternion& q) {
    // Zero is +Z and the angle grows towards +X, so the rig's starting direction reads as 90.
    const Vector3 f = q * Vector3::forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

TEST_F(AimingTest, SensitivityTableMapsTheStoredStep) {
    // One stored step per row with the gain it must give. An absent value and a stored 0 are
    // separate rows, though both give 1.2.
    const struct {
        std::optional<float> stored;  // empty: never stored
        float gain;
    } cases[] = {{std::nullopt, 1.2f},
                 {0.0f, 1.2f},
                 {0.1f, 0.3f},
                 {1, 0.5f},
                 {2, 0.7f},
                 {3, 1.2f},
                 {4, 2},
                 {5, 3},
                 {6, 4},
                 // Values the settings page never stores keep the scene's gain.
                 {2.5f, 15},
                 {7, 15},
                 {-1, 15}};
    for (const auto& c : cases) {
        // A new engine per row, so that no setting carries over from the row before.
        Engine e(Config());
        // Stored before the scene loads, because the rig reads the step as it starts.
        if (c.stored) SavedKeys::Set(SavedKeys::sensitivity, *c.stored);
        LoadInto(e);
        RotationController* rig = RigOf(e);
        // -99 marks the row without a stored value in a failure message.
        EXPECT_FLOAT_EQ(rig->sensitivityX, c.gain) << c.stored.value_or(-99);
        EXPECT_FLOAT_EQ(rig->sensitivityY, c.gain) << c.stored.value_or(-99);
    }
}

TEST_F(AimingTest, CheckSensitivityRereadsTheSetting) {
    Load();
    SavedKeys::Set(SavedKeys::sensitivity, 6.0f);
    Rig()->CheckSensitivity();
    EXPECT_FLOAT_EQ(Rig()->sensitivityX, 4);
    // 4.5 lies between two steps of the table. The gain stays at the 4 that step 6 gave.
    SavedKeys::Set(SavedKeys::sensitivity, 4.5f);
    Rig()->CheckSensitivity();
    EXPECT_FLOAT_EQ(Rig()->sensitivityX, 4) << "an unknown value keeps the gain";
}

TEST_F(AimingTest, DragInTheAimZoneTurnsTheRig) {
    Load();  // nothing stored: gain 1.2
    EXPECT_EQ(engine.targetFrameRate(), 60);
    RotationController* rig = Rig();
    Drag({300, 400}, {{320, 400}});
    EXPECT_NEAR(rig->rotationXtemp, 1.2f, 1e-5) << "20 px x 0.05 x 1.2";
    EXPECT_NEAR(rig->rotationX, 0.4f, 1e-5) << "a third of the gap in the first frame";
    auto* input = engine.Find("/Helicopter/Rig")->GetComponent<InputControllerMobile>();
    // aimdir holds the raw pixels of the move, before any gain.
    EXPECT_EQ(input->aimdir, Vector2(20, 0));

    // A still finger adds nothing; the smoothed yaw settles on the target.
    engine.Step(60);
    // After 60 more frames the remaining gap, multiplied by 2/3 each time, is far below the
    // tolerance, while the target must not have moved.
    EXPECT_NEAR(rig->rotationXtemp, 1.2f, 1e-5);
    EXPECT_NEAR(rig->rotationX, 1.2f, 1e-4);
    // The rig starts at yaw 90, and the drag adds 1.2 to it.
    EXPECT_NEAR(YawOf(engine.Find("/Helicopter/Rig")->transform()->localRotation()), 91.2f, 1e-3);
}

TEST_F(AimingTest, FingerMovingDownRaisesTheAim) {
    Load();
    // Touch y grows upwards, so going from 400 to 390 moves the finger down.
    Drag({300, 400}, {{300, 390}});
    EXPECT_NEAR(Rig()->rotationYtemp, 0.6f, 1e-5) << "-(-10 px) x 0.05 x 1.2";
    engine.Step(60);
    Transform* muzzle = engine.Find("/Helicopter/Rig/Muzzle")->transform();
    EXPECT_GT(muzzle->forward().y, 0.01f);
    // forward has length 1, so the arcsine of its y is the pitch angle.
    EXPECT_NEAR(std::asin(muzzle->forward().y) * Mathf::Rad2Deg, 0.6f, 1e-3);
}

TEST_F(AimingTest, DragStartedOutsideTheZoneDoesNothing) {
    Load();
    const Quaternion before = engine.Find("/Helicopter/Rig")->transform()->localRotation();
    // The finger goes down at x = 900, outside the zone that ends at 640. Where it goes later does
    // not matter.
    Drag({900, 400}, {{500, 400}, {200, 100}});  // crosses into the zone after going down
    EXPECT_EQ(Rig()->mouseDirection, Vector2());
    EXPECT_FLOAT_EQ(Rig()->rotationXtemp, 0);
    EXPECT_FLOAT_EQ(Rig()->rotationYtemp, 0);
    EXPECT_EQ(engine.Find("/Helicopter/Rig")->transform()->localRotation(), before);
    Lift({200, 100});
    // The next finger that goes down inside aims again.
    Drag({100, 100}, {{110, 100}}, 1);
    // 10 px x 0.05 x 1.2 = 0.6, this time with finger 1.
    EXPECT_NEAR(Rig()->rotationXtemp, 0.6f, 1e-5);
}

TEST_F(AimingTest, DisabledRigIgnoresTheFinger) {
    Load();
    GameManager::_instance->DisableControlSwipe();
    Drag({300, 400}, {{340, 400}});
    EXPECT_FLOAT_EQ(Rig()->rotationXtemp, 0);
    GameManager::_instance->EnableControl();
    // Control returns with the finger at 340, so the move counts 20 px and gives 1.2. Counting
    // from the 300 where it went down would give 3.6.
    In().TouchMove(0, {360, 400});
    engine.Step();
    EXPECT_NEAR(Rig()->rotationXtemp, 1.2f, 1e-5) << "only the move made while enabled";
}

// The rig is added before the input component, so it updates first. The same drag must still count
// exactly once, neither lost nor applied again on the following frames.
TEST(AimOrderTest, EachDragCountsOnceWhicheverComponentRunsFirst) {
    Engine e;
    GameObject* g = e.CreateObject("Rig");
    auto* zone = g->AddComponent<TouchZone>();
    zone->rect = {0, 0, 640, 800};
    auto* rig = g->AddComponent<RotationController>();  // updates before the input
    // Set by hand, since no scene supplies the right limit here.
    rig->clamXMax = 40;
    auto* input = g->AddComponent<InputControllerMobile>();
    input->touchAim = zone;
    auto* in = e.system<InputSystem>();
    in->TouchDown(0, {100, 100});
    e.Step();
    in->TouchMove(0, {120, 100});
    e.Step();
    // Five frames without movement: a move that was applied again would push the target past 1.2.
    e.Step(5);
    EXPECT_NEAR(rig->rotationXtemp, 1.2f, 1e-5);

    rig->SetEnabled(false);
    // These 40 px would add 2.4 if they were kept until the rig is switched on again.
    in->TouchMove(0, {160, 100});
    e.Step();
    rig->SetEnabled(true);
    e.Step(5);
    EXPECT_NEAR(rig->rotationXtemp, 1.2f, 1e-5) << "the drag made while off is not replayed";
}

TEST_F(AimingTest, YawNeverGoesBelowMinus15) {
    Load();
    RotationController* rig = Rig();
    // The scene asks for -90; the rig's start overrides it.
    EXPECT_FLOAT_EQ(rig->minimumX, -15);
    EXPECT_FLOAT_EQ(rig->clamXMin, -15);
    // The smoothed yaw goes to -8, then -13.33, and would reach -16.89 in the third frame, where
    // the stop at -15 takes hold.
    Drag({600, 400}, {{200, 400}});  // -400 px: a target of -24
    engine.Step(30);
    EXPECT_FLOAT_EQ(rig->rotationX, -15);
    EXPECT_FLOAT_EQ(rig->rotationXtemp, -15) << "the stop pulls the target back too";
    EXPECT_NEAR(YawOf(engine.Find("/Helicopter/Rig")->transform()->localRotation()), 75, 1e-3);
    // Turning back starts from the stop, not from the overshoot.
    In().TouchMove(0, {220, 400});
    // 20 px back add 1.2 to -15, which gives -13.8. From the overshoot of -24 the result would be
    // -22.8, and the rig would seem stuck.
    engine.Step();
    EXPECT_NEAR(rig->rotationXtemp, -13.8f, 1e-4);
}

TEST_F(AimingTest, YawStopsAtTheRightLimit) {
    Load();
    RotationController* rig = Rig();
    // 839 px right (the followed finger may leave the zone): a target of 50.34.
    Drag({0, 400}, {{639, 400}, {839, 400}});
    // The smoothed yaw has reached about 25.3 after two moves (12.78, then a third of the way to
    // 50.34), still below 40, so the target has not been pulled back yet.
    EXPECT_NEAR(rig->rotationXtemp, 50.34f, 1e-3) << "the stop acts on the smoothed yaw";
    engine.Step(30);
    EXPECT_FLOAT_EQ(rig->rotationX, 40);
    EXPECT_FLOAT_EQ(rig->rotationXtemp, 40);
}

TEST_F(AimingTest, ClampTables) {
    // Yaw obeys two pairs of limits, and the tighter one wins on each side: 50 stops at 40
    // although max is 360, and 10 stops at 5 although hi is 40.
    const struct {
        float angle, min, max, lo, hi, yaw;
    } yaw[] = {{-20, -15, 360, -15, 40, -15},
               {50, -15, 360, -15, 40, 40},
               {10, -15, 360, -15, 40, 10},
               {10, -15, 5, -15, 40, 5},
               {-400, -360, 360, -500, 500, -360}};
    for (const auto& c : yaw)
        EXPECT_FLOAT_EQ(RotationController::ClampAngle(c.angle, c.min, c.max, c.lo, c.hi), c.yaw)
            << c.angle;
    // Pitch works differently: lo and hi form a band, edges included, and an angle outside it
    // jumps to min or max. 25 stays 25, but 25.01 becomes 60. In the last row the band is wider
    // than the limits, and -70 still stops at -60.
    const struct {
        float angle, min, max, lo, hi, pitch;
    } pitch[] = {{10, -60, 60, -25, 25, 10},     {25, -60, 60, -25, 25, 25},
                 {25.01f, -60, 60, -25, 25, 60}, {-26, -60, 60, -25, 25, -60},
                 {30, -45, 45, -25, 25, 45},     {-70, -60, 60, -80, 80, -60}};
    for (const auto& c : pitch)
        EXPECT_FLOAT_EQ(RotationController::ClampAngleY(c.angle, c.min, c.max, c.lo, c.hi), c.pitch)
            << c.angle;
}

TEST_F(AimingTest, PitchBeyondTheThresholdSnapsToTheLimit) {
    Load();
    RotationController* rig = Rig();
    // 400 px x 0.05 x 1.2 = 24, just under the band's edge of 25.
    Drag({300, 600}, {{300, 200}});  // 400 px down: a target of 24, inside the band
    EXPECT_NEAR(rig->rotationYtemp, 24, 1e-4);
    In().TouchMove(0, {300, 180});  // 1.2 more: past clamYMax 25
    engine.Step();
    EXPECT_FLOAT_EQ(rig->rotationYtemp, 60) << "maximumY, not the threshold";
    // The smoothed pitch passes 25 on its way to 60, and its own clamp then takes it the rest of
    // the way.
    engine.Step();
    EXPECT_FLOAT_EQ(rig->rotationY, 60) << "the smoothed pitch leaves the band and snaps too";
    // 10 px back bring the target to 59.4, which is still above 25, so it jumps to 60 again.
    In().TouchMove(0, {300, 190});  // a small move back lands outside the band again
    engine.Step();
    EXPECT_FLOAT_EQ(rig->rotationYtemp, 60);

    // The lower side needs a rig at pitch 0, and the first one is held at 60.
    Engine other(Config());
    LoadInto(other);
    RotationController* rig2 = RigOf(other);
    auto* in = other.system<InputSystem>();
    in->TouchDown(0, {300, 100});
    other.Step();
    in->TouchMove(0, {300, 540});  // 440 px up: -26.4, below clamYMin
    other.Step();
    EXPECT_FLOAT_EQ(rig2->rotationYtemp, -60);
}

// A threshold inside a pitch limit holds the aim at that limit against any shorter drag back.
// In every scene of the game the smallest drag off either limit is kept, and so is a normal one
// (100 px at the default gain: 6 degrees).
TEST(AimRigContentTest, EveryRigOfTheGameLeavesEitherPitchLimitUnderADragBack) {
    EngineConfig cfg;
    // Uses the game's own content instead of the small test scene, so a changed limit in any
    // listed scene is checked here.
    cfg.contentDir = std::string(VX_SOURCE_DIR) + "/content";
    Engine e(cfg);
    int rigs = 0;
    for (const BuildEntry& scene : e.buildList()) {
        ASSERT_TRUE(e.LoadSceneNow(scene.name)) << scene.name;
        for (GameObject* g : e.LiveObjects())
            for (const RotationController* rc : g->GetComponents<RotationController>()) {
                ++rigs;
                for (float back : {0.01f, 6.0f}) {
                    const float down = rc->maximumY - back, up = rc->minimumY + back;
                    // An angle slightly inside the limit must come back unchanged, so clamYMax has
                    // to reach at least maximumY - 0.01. With 25 and 60, as in the test scene,
                    // 59.99 would come back as 60.
                    EXPECT_FLOAT_EQ(
                        RotationController::ClampAngleY(down, rc->minimumY, rc->maximumY,
                                                        rc->clamYMin, rc->clamYMax),
                        down)
                        << scene.name << " " << g->Path() << ": stuck at the upper limit";
                    EXPECT_FLOAT_EQ(RotationController::ClampAngleY(up, rc->minimumY, rc->maximumY,
                                                                    rc->clamYMin, rc->clamYMax),
                                    up)
                        << scene.name << " " << g->Path() << ": stuck at the lower limit";
                }
            }
    }
    // Without a rig the loops above would check nothing and still pass.
    EXPECT_GE(rigs, 1) << "the level scene has a rig";
}

TEST_F(AimingTest, SmoothingIsAFractionPerFrameScaledByTimeScale) {
    // The fraction is a third times the time scale. It stays the same at 30, 60 and 120 frames per
    // second, so the aim settles faster in seconds at a higher frame rate.
    const struct {
        double frameTime;
        float timeScale, fraction;
    } cases[] = {{1.0 / 60, 1, 1.0f / 3},
                 {1.0 / 30, 1, 1.0f / 3},
                 {1.0 / 120, 1, 1.0f / 3},
                 {1.0 / 60, 0.5f, 1.0f / 6},
                 {1.0 / 60, 0, 0}};
    for (const auto& c : cases) {
        Engine e(Config(c.frameTime));
        LoadInto(e);
        RotationController* rig = RigOf(e);
        // Writes the targets directly, without a drag. 9 and -6 lie inside the limits, so
        // smoothing acts alone: 9 becomes 3 at full speed and 1.5 at half speed.
        rig->rotationXtemp = 9;
        rig->rotationYtemp = -6;
        e.SetTimeScale(c.timeScale);
        e.Step();
        EXPECT_NEAR(rig->rotationX, 9 * c.fraction, 1e-5) << c.frameTime << " " << c.timeScale;
        EXPECT_NEAR(rig->rotationY, -6 * c.fraction, 1e-5) << c.frameTime << " " << c.timeScale;
    }
}

TEST_F(AimingTest, RecoilLiftsThePitchAndFadesAFiftiethPerFrame) {
    Load();
    Rig()->Stun(10);
    engine.Step();
    // The first frame keeps 0.95 of the recoil: 10 becomes 9.5.
    EXPECT_FLOAT_EQ(Rig()->stunY, 9.5f);
    Transform* muzzle = engine.Find("/Helicopter/Rig/Muzzle")->transform();
    EXPECT_NEAR(std::asin(muzzle->forward().y) * Mathf::Rad2Deg, 9.5f, 1e-3);
    // At 0.95 per frame, 200 more frames leave about 0.0003, inside the tolerance.
    engine.Step(200);
    EXPECT_NEAR(Rig()->stunY, 0, 1e-3);
    EXPECT_FLOAT_EQ(Rig()->rotationY, 0) << "recoil never moves the aim itself";
}

TEST_F(AimingTest, SwayStaysSmallAndOffMeansNone) {
    Load();
    RotationController* rig = Rig();
    // Two seconds with Noise still off, to show that the sway stays at exactly 0.
    engine.Step(120);
    EXPECT_FLOAT_EQ(rig->noisedeltaX, 0);
    rig->Noise = true;
    float most = 0;
    // The sway changes over time, so the largest value over 10 s is compared with the bound, not
    // one sample.
    for (int i = 0; i < 600; ++i) {
        engine.Step();
        most = std::max(most, std::fabs(rig->noisedeltaX));
    }
    EXPECT_GT(most, 0);
    EXPECT_LT(most, 0.1f * 2) << "bounded by noiseX x 10 / 5";
}

// ---------------------------------------------------------------- preview and kit helpers

TEST(AimHelpersTest, ObjectRotateWithMouseFollowsThePointer) {
    Engine e;
    GameObject* g = e.CreateObject("Preview");
    auto* r = g->AddComponent<ObjectRotateWithMouse>();
    auto* in = e.system<InputSystem>();
    // Gives the pointer a starting place, so that the next move counts 40 px and not the way from
    // wherever it was before.
    in->MouseMove({100, 100});
    e.Step();
    const Quaternion before = g->transform()->rotation();
    in->MouseMove({140, 100});  // "Mouse X" 4
    e.Step();
    // The new rotation times the inverse of the old one is the turn in world axes, which the check
    // on axis.x needs.
    const Quaternion turn = g->transform()->rotation() * Quaternion::Inverse(before);
    float angle = 0;
    Vector3 axis;
    turn.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 4 * r->RotationSpeed / 60, 1e-3) << "scaled by frame time";
    // The sign of the axis is left open; the check is that the turn is about X.
    EXPECT_NEAR(std::fabs(axis.x), 1, 1e-3) << "horizontal motion turns about world X";
    const Quaternion moved = g->transform()->rotation();
    e.Step();
    EXPECT_EQ(g->transform()->rotation(), moved) << "a still pointer leaves it";
}

TEST(AimHelpersTest, MouseDragRotateTurnsOnlyWhenThePressBeganOnIt) {
    Engine e;
    GameObject* cam = e.CreateObject("Cam");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    GameObject* box = e.CreateObject("Box");
    // The camera stands at the origin looking along +Z, so the box appears at the screen centre,
    // (640, 400).
    box->transform()->SetLocalPosition({0, 0, 5});
    box->AddComponent<BoxCollider>();
    auto* drag = box->AddComponent<MouseDragRotate>();
    auto* in = e.system<InputSystem>();

    in->MouseMove({50, 50});  // off the box
    in->MouseButton(0, true);
    e.Step();
    // Movement with the button held, but the press began off the box, so neither the flag nor the
    // rotation may change.
    in->MouseMove({150, 50});
    e.Step();
    EXPECT_FALSE(drag->dragging());
    EXPECT_EQ(box->transform()->rotation(), Quaternion::identity());
    in->MouseButton(0, false);
    e.Step();

    in->MouseMove({640, 400});  // the screen centre, on the box
    e.Step();
    in->MouseButton(0, true);
    e.Step();
    EXPECT_TRUE(drag->dragging());
    // 100 px make a "Mouse X" of 10, and a tenth of that is the turn in degrees. About the down
    // axis the yaw becomes -1.
    in->MouseMove({740, 400});  // "Mouse X" 10: 1 degree about the world down axis
    e.Step();
    EXPECT_NEAR(YawOf(box->transform()->rotation()), -1, 1e-3);
    EXPECT_EQ(box->transform()->position(), Vector3(0, 0, 5));
}

TEST(AimHelpersTest, TouchLookCameraSkipsTheIgnoredFingerAndPauses) {
    Engine e;
    GameObject* g = e.CreateObject("LookCam");
    auto* look = g->AddComponent<CameraControllesAssaults>();
    // Checked before any step: adding the component is enough to set the shared pointer.
    EXPECT_EQ(CameraControllesAssaults::myScript.get(), look);
    // Holds the number of the finger to leave out, and -1 when there is none.
    look->Ignorevalue = 1;
    auto* in = e.system<InputSystem>();
    in->TouchDown(0, {100, 100});
    in->TouchDown(1, {500, 100});
    e.Step();
    in->TouchMove(0, {110, 100});
    // If this finger counted, its 100 px would add 150 to the yaw.
    in->TouchMove(1, {600, 100});
    e.Step();
    // Two touches: 10 px x (60 / 40) x (2 x 0.5); finger 1 is ignored.
    EXPECT_FLOAT_EQ(look->rotationX, 15);
    in->TouchUp(1, {600, 100});
    e.Step();
    EXPECT_EQ(look->Ignorevalue, -1) << "the ignored finger lifted";

    const float before = look->rotationX;
    // Finger 0 moves 90 px with time stopped, which must not turn the camera.
    e.SetTimeScale(0);
    in->TouchMove(0, {200, 100});
    e.Step();
    EXPECT_FLOAT_EQ(look->rotationX, before) << "paused";
}

TEST(AimHelpersTest, KitControllerClearsItsZoomFlagAndFixesTheFrameRate) {
    Engine e;
    // The flag is static and outlives an engine, so it is set to true here to make the clearing
    // visible.
    FPSInputController::hideZoomer = true;
    // Created before the controller starts, which has to end up with mobileControlls set.
    e.CreateObject("MobileControlls");
    e.CreateObject("Kit")->AddComponent<FPSInputController>();
    e.Step();
    EXPECT_FALSE(FPSInputController::hideZoomer);
    EXPECT_EQ(e.targetFrameRate(), 60);
    EXPECT_TRUE(e.FindObjectOfType<FPSInputController>()->mobileControlls);
}

}  // namespace
}  // namespace vx
