/*
 * Checks CamZoom in a loaded scene: which field of view each gun zooms to, how the cameras ease
 * towards it, and what a zoom press does to the second camera and the tutorial HUD. The zoomed
 * value is picked up from the selected gun about 0.2 seconds after loading, so tests that depend
 * on it advance 0.25 seconds before pressing. CheckZoom toggles the zooming flag, and the frames
 * stepped afterwards move the view. Tests that loop over cases build a new Engine for each one, so
 * no zoom state passes between them.
 */
#include <optional>

#include "game/play/GameManager.h"
#include "game/play/HUD.h"
#include "game/weapons/CurrentGunHandling.h"
#include "platform/ui/Image.h"
#include "tests/game/weapons/AimFixture.h"

namespace vx {
namespace {

using testing::AimFixture;

class CamZoomTest : public AimFixture {
  protected:
    static constexpr const char* kCam = "/Helicopter/Rig/Camera";
    static constexpr const char* kCam1 = "/Helicopter/Rig/Camera/Cam1";
    static constexpr const char* kCam2 = "/Helicopter/Rig/Camera/Cam2";
    Vector3 Cam2Pos() const { return engine.Find(kCam2)->transform()->localPosition(); }
};

TEST_F(CamZoomTest, ZoomedViewIsTheGunsValue) {
    const struct {
        int gun;
        std::optional<float> zoom;  // empty: the gun keeps the camera's value
    } cases[] = {{0, 20}, {1, 26}, {2, 22}, {3, 22}, {4, 22}, {5, {}},
                 {6, 35}, {7, 35}, {8, 35}, {9, {}}, {-1, {}}};
    // Differs from every zoom in the table, so a gun that keeps the camera's value can be told
    // from one that sets its own.
    constexpr float kSceneValue = 47;
    for (const auto& c : cases) {
        Engine e(Config());
        LoadInto(e);
        // The gun must be selected before the 0.2 second mark, when its zoom is read.
        CurrentGunHandling::instance->selectedGun = c.gun;
        auto* zoom = e.Find(kCam)->GetComponent<CamZoom>();
        EXPECT_EQ(CamZoom::instance.get(), zoom);
        zoom->zoomValue = kSceneValue;
        e.Advance(0.15);
        EXPECT_FLOAT_EQ(zoom->zoomValue, kSceneValue) << "not before 0.2 s";
        e.Advance(0.1);
        const float expected = c.zoom.value_or(kSceneValue);
        EXPECT_FLOAT_EQ(zoom->zoomValue, expected) << c.gun;

        zoom->CheckZoom();
        // Each frame leaves nine tenths of the gap, so after 150 frames a gap of 40 is down to
        // about 0.000005, well inside the tolerance.
        e.Step(150);
        for (const char* cam : {kCam, kCam1, kCam2})
            EXPECT_NEAR(e.Find(cam)->GetComponent<Camera>()->fieldOfView, expected, 1e-3)
                << c.gun << " " << cam;
    }
}

TEST_F(CamZoomTest, TheViewClosesATenthOfTheGapPerFrame) {
    // The step is per frame and not scaled by time: both frame rates give the same two views. From
    // 60 towards 20 the gap is 40, so the first frame gives 60 - 4 = 56; the gap is then 36, and
    // the second gives 56 - 3.6 = 52.4.
    for (double frameTime : {1.0 / 60, 1.0 / 30}) {
        Engine e(Config(frameTime));
        LoadInto(e);
        e.Advance(0.25);
        auto* zoom = e.Find(kCam)->GetComponent<CamZoom>();
        ASSERT_FLOAT_EQ(zoom->zoomValue, 20);
        zoom->CheckZoom();
        e.Step();
        EXPECT_FLOAT_EQ(e.Find(kCam)->GetComponent<Camera>()->fieldOfView, 56) << frameTime;
        e.Step();
        EXPECT_FLOAT_EQ(e.Find(kCam)->GetComponent<Camera>()->fieldOfView, 52.4f) << frameTime;
    }
}

TEST_F(CamZoomTest, TheLauncherLeavesTheZoomOfTheDefaultGun) {
    Load();
    // Gun 6 sets 35, a value the launcher must then leave alone.
    CurrentGunHandling::instance->selectedGun = 6;
    engine.Advance(0.25);
    ASSERT_FLOAT_EQ(Zoom()->zoomValue, 35);
    CurrentGunHandling::instance->selectedGun = CurrentGunHandling::kLauncher;
    Zoom()->CheckZoomingValue();  // even a late re-check keeps it
    Zoom()->CheckZoom();
    engine.Step(150);
    EXPECT_NEAR(Fov(kCam), 35, 1e-3);
}

TEST_F(CamZoomTest, PressingZoomTwiceLowersAndRestoresTheSecondCamera) {
    Load();
    engine.Advance(0.25);
    Zoom()->CheckZoom();
    EXPECT_TRUE(Zoom()->zooming);
    // The second camera drops within the press itself, before any frame is stepped, while the view
    // eases over the following frames.
    EXPECT_EQ(Cam2Pos(), Vector3(0.5f, -2.19f, 1.5f));
    engine.Step(150);
    Zoom()->CheckZoom();
    EXPECT_FALSE(Zoom()->zooming);
    EXPECT_EQ(Cam2Pos(), Vector3(0.5f, 0, 1.5f)) << "x and z kept";
    engine.Step(150);
    for (const char* cam : {kCam, kCam1, kCam2}) EXPECT_NEAR(Fov(cam), 60, 1e-3) << cam;
}

TEST_F(CamZoomTest, ZoomOutWidensTheViewButLeavesTheSecondCameraLowered) {
    Load();
    engine.Advance(0.25);
    Zoom()->CheckZoom();
    engine.Step(150);
    ASSERT_NEAR(Fov(kCam), 20, 1e-3);
    // Unlike a second press, ZoomOut does not raise the second camera; it clears the flag and lets
    // the views ease back.
    CamZoom::instance->ZoomOut();  // an area cleared while zoomed
    EXPECT_FALSE(Zoom()->zooming);
    engine.Step(150);
    EXPECT_NEAR(Fov(kCam), 60, 1e-3);
    EXPECT_NEAR(Fov(kCam1), 60, 1e-3);
    EXPECT_FLOAT_EQ(Cam2Pos().y, -2.19f);
    Zoom()->CheckZoom();  // the next press zooms in again
    EXPECT_TRUE(Zoom()->zooming);
}

TEST_F(CamZoomTest, LevelControllerSwitchesZoomOff) {
    Load();
    engine.Advance(0.25);
    Zoom()->CheckZoom();
    engine.Step(10);
    // Ten frames in, the view is near 34. It reads exactly 60 afterwards because it is set at once
    // and no easing runs while the component is disabled.
    GameManager::_instance->DisableControls();
    engine.Step(30);
    EXPECT_FLOAT_EQ(Fov(kCam), 60) << "a disabled zoom leaves the view as set";
    GameManager::_instance->EnableZoomAndCamShakeControls();
    engine.Step(150);
    EXPECT_NEAR(Fov(kCam), 20, 1e-3) << "still zooming when switched back on";
}

// The handover needs both the tutorial scene and a first zoom not yet done. It stops the zoom
// button taking touches, enables the fire button and hides the prompt.
TEST_F(CamZoomTest, FirstZoomInTheZoomTutorialHandsOverToTheFireButton) {
    const struct {
        const char* scene;
        bool firstZoomDone;
        bool handedOver;
    } cases[] = {{"0_Tutorial 1", false, true},
                 {"0_Tutorial 1", true, false},
                 {"aim", false, false},
                 {"TutorialHelp2", false, false}};
    for (const auto& c : cases) {
        Engine e(Config());
        LoadInto(e, c.scene);
        GameManager* gm = GameManager::_instance.get();
        ASSERT_NE(gm, nullptr);
        gm->firstZoomCheck = c.firstZoomDone;
        HUD* hud = gm->_hud->GetComponent<HUD>();  // hidden by the level controller
        GameObject* prompt = e.Find("/Canvas/ZoomHelp");
        prompt->SetActive(true);
        // No frame is stepped after the press, so the handover has to happen inside CheckZoom.
        e.Find("/Helicopter/Rig/Camera")->GetComponent<CamZoom>()->CheckZoom();
        EXPECT_EQ(hud->zoomBtn->raycastTarget, !c.handedOver) << c.scene << c.firstZoomDone;
        EXPECT_EQ(hud->shootButton->enabled(), c.handedOver) << c.scene << c.firstZoomDone;
        EXPECT_EQ(prompt->activeSelf(), !c.handedOver) << c.scene << c.firstZoomDone;
    }
}

}  // namespace
}  // namespace vx
