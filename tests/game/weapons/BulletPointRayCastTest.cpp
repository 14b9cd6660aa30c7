/*
 * Drives BulletPointRayCast through scripted aims and taps, checking which HUD buttons and
 * tutorial prompts it switches, then checks BulletCamera by itself. Each probe test first calls
 * Build with its two tutorial flags, then turns the muzzle with Aim so that the ray meets the
 * zombie, the wall or nothing, and reads the results once the engine has stepped. The zoom state
 * is shared through the CamZoom on the main camera, and the aim controls are the two components on
 * the rig. Later expectations in a test depend on the aims and flags set earlier in it.
 */
#include <gtest/gtest.h>

#include "game/play/HUD.h"
#include "game/weapons/BulletCamera.h"
#include "game/weapons/BulletPointRayCast.h"
#include "game/weapons/CamZoom.h"
#include "game/weapons/InputControllerMobile.h"
#include "game/weapons/RotationController.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/game/weapons/ShotFixture.h"

namespace vx::testing {
namespace {

// The tutorial's muzzle probe on a rig at the origin, a HUD with its three buttons switched
// off, the prompts hidden, and a zombie straight ahead and a wall to the right.
class ProbeTest : public ShotFixture {
  protected:
    // The tutorial flags are static, so Build writes both of them and no value from an earlier
    // test carries over. They are set before the level and the probe exist.
    void Build(bool tutorial1, bool tutorial2) {
        GameManager::istutorial = tutorial1;
        GameManager::istutorial2 = tutorial2;
        gm = Level({1});
        rig = engine.CreateObject("Rig");
        rotation = rig->AddComponent<RotationController>();
        touch = rig->AddComponent<InputControllerMobile>();
        GameObject* canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* hudObject = engine.CreateObject("HUD", canvas);
        hud = hudObject->AddComponent<HUD>();
        // With the buttons starting off, one found enabled later was switched on during the test.
        for (auto* button : {&hud->shootButton, &hud->zoomBtn, &hud->gunChangeButton}) {
            *button = engine.CreateObject("Button", hudObject)->AddComponent<Image>();
            (*button)->SetEnabled(false);
        }
        muzzle = engine.CreateObject("Muzzle", rig);
        // One unit up, a level ray forward meets the zombie 30 units away, and one to the right
        // meets the wall, which is centred at the same height.
        muzzle->transform()->SetPosition({0, 1, 0});
        probe = muzzle->AddComponent<BulletPointRayCast>();
        probe->Helicopter = rig;
        probe->hud = hudObject;
        for (auto* prompt : {&probe->swipeHelp, &probe->shootHelp, &probe->zoomHelp,
                             &probe->bulletsHelp, &probe->healthHelp}) {
            *prompt = engine.CreateObject("Prompt", canvas);
            (*prompt)->SetActive(false);
        }
        // Camera::main() is dereferenced here, so a main camera has to exist by this point.
        zoom = Camera::main()->gameObject()->AddComponent<CamZoom>();
        Zombie({0, 0, 30});
        Box("Wall", {30, 1, 0}, {1, 4, 4});
        engine.Step();
    }
    // Makes dir the muzzle's forward axis, then steps so that the probe has reacted to the new aim
    // when Aim returns.
    void Aim(Vector3 dir) {
        muzzle->transform()->SetRotation(Quaternion::LookRotation(dir));
        engine.Step();
    }
    InputSystem& In() { return *engine.system<InputSystem>(); }
    // Press and release fall in separate frames, so the touch is seen to begin before it ends.
    void Tap(Vector2 at) {
        In().TouchDown(0, at);
        engine.Step();
        In().TouchUp(0, at);
        engine.Step();
    }

    GameManager* gm = nullptr;
    GameObject* rig = nullptr;
    RotationController* rotation = nullptr;
    InputControllerMobile* touch = nullptr;
    HUD* hud = nullptr;
    GameObject* muzzle = nullptr;
    BulletPointRayCast* probe = nullptr;
    CamZoom* zoom = nullptr;
};

TEST_F(ProbeTest, FirstTutorialOffersTheFireButtonAndShowsItsPromptOnTarget) {
    Build(true, false);
    Aim(Vector3::forward());
    EXPECT_TRUE(probe->OnTarget());
    EXPECT_TRUE(hud->shootButton->enabled());
    EXPECT_TRUE(probe->shootHelp->activeSelf());
    Aim(Vector3::right());  // the wall: a hit, but no zombie
    EXPECT_FALSE(probe->OnTarget());
    EXPECT_FALSE(probe->shootHelp->activeSelf());
    // Leaving the zombie takes the prompt away but not the button.
    EXPECT_TRUE(hud->shootButton->enabled());
    // The prompt has to be showing before the ray goes up, otherwise a miss that hid it would look
    // the same as one that left it alone.
    Aim(Vector3::forward());
    Aim(Vector3::up());  // nothing at all: the prompt stays as it was
    EXPECT_TRUE(probe->shootHelp->activeSelf());
    gm->firstShotCheck = true;
    // Hidden by hand, so the next aim at the zombie would bring it back if firstShotCheck were
    // ignored.
    probe->shootHelp->SetActive(false);
    Aim(Vector3::forward());
    EXPECT_FALSE(probe->shootHelp->activeSelf()) << "the first shot ends the hint";
    EXPECT_FALSE(hud->zoomBtn->enabled());
}

TEST_F(ProbeTest, HeadsCountAsOnTarget) {
    Build(true, false);
    // From the muzzle at height 1 the ray rises 0.62 over 30 units and reaches the zombie at
    // height 1.62, instead of 1 for a level ray.
    Aim(Vector3(0, 0.62f, 30).normalized());
    EXPECT_TRUE(probe->OnTarget());
}

// Until the zoom is on, shootHelp shows off target, zoomHelp shows on target and the fire button
// stays off. With the zoom on, shootHelp waits for the zombie and the fire button becomes
// available.
TEST_F(ProbeTest, SecondTutorialAsksForTheZoomFirstThenTheShot) {
    Build(false, true);
    probe->swipeHelp->SetActive(true);
    Aim(Vector3::right());
    EXPECT_TRUE(hud->zoomBtn->enabled());
    EXPECT_FALSE(probe->swipeHelp->activeSelf());
    EXPECT_TRUE(probe->shootHelp->activeSelf());
    EXPECT_FALSE(probe->zoomHelp->activeSelf());
    Aim(Vector3::forward());
    EXPECT_TRUE(probe->zoomHelp->activeSelf());
    EXPECT_FALSE(hud->shootButton->enabled());

    zoom->zooming = true;
    Aim(Vector3::right());
    EXPECT_FALSE(probe->shootHelp->activeSelf());
    Aim(Vector3::forward());
    EXPECT_TRUE(hud->shootButton->enabled());
    EXPECT_TRUE(probe->shootHelp->activeSelf());
}

TEST_F(ProbeTest, OutsideTheTutorialsTheProbeTouchesNothing) {
    Build(false, false);
    Aim(Vector3::forward());
    EXPECT_TRUE(probe->OnTarget());
    EXPECT_FALSE(hud->shootButton->enabled());
    EXPECT_FALSE(hud->zoomBtn->enabled());
    EXPECT_FALSE(probe->shootHelp->activeSelf());
}

TEST_F(ProbeTest, ALeftHalfTouchAfterTheSwipeHintHandsOverTheAim) {
    Build(true, false);
    rotation->SetEnabled(false);
    touch->SetEnabled(false);
    Tap({200, 300});
    EXPECT_FALSE(rotation->enabled()) << "no hint shown yet";

    // The same kind of tap did nothing before this call; once the hint is up, a left-half touch
    // hands over the controls and hides it.
    probe->CheckControls();
    EXPECT_TRUE(probe->swipeHelp->activeSelf());
    Tap({1000, 300});
    EXPECT_FALSE(rotation->enabled()) << "the right half is the fire side";
    // An x of 640 still counts as the left half, while 1000 does not.
    Tap({640, 300});
    EXPECT_TRUE(rotation->enabled());
    EXPECT_TRUE(touch->enabled());
    EXPECT_FALSE(probe->swipeHelp->activeSelf());
}

TEST_F(ProbeTest, BulletAndHealthPromptsPauseTheGameInTurn) {
    Build(true, false);
    auto* guns = rig->AddComponent<CurrentGunHandling>();
    engine.Step();
    guns->shooting = true;
    probe->ShowAfterShootHelp();
    // The prompt is due between 1.9 and 2.1 seconds after the call. Showing it stops time, turns
    // the aim off and clears the shooting flag set above.
    engine.Advance(1.9);
    EXPECT_FALSE(probe->bulletsHelp->activeSelf());
    engine.Advance(0.2);
    EXPECT_TRUE(probe->bulletsHelp->activeSelf());
    EXPECT_EQ(engine.timeScale(), 0);
    EXPECT_FALSE(rotation->enabled());
    EXPECT_FALSE(guns->shooting);

    // Closing the first prompt opens the second with time still stopped; time and both controls
    // come back when the second one closes.
    probe->CloseBulletHelp();
    EXPECT_FALSE(probe->bulletsHelp->activeSelf());
    EXPECT_TRUE(probe->healthHelp->activeSelf());
    EXPECT_EQ(engine.timeScale(), 0);

    probe->CloseHealthHelp();
    EXPECT_FALSE(probe->healthHelp->activeSelf());
    EXPECT_EQ(engine.timeScale(), 1);
    EXPECT_TRUE(rotation->enabled());
    EXPECT_TRUE(touch->enabled());
}

TEST_F(ProbeTest, DisableButtonsSwitchesTheThreeButtonsOn) {
    Build(false, false);
    // Both tutorial flags are false and no aim is made, so the change comes from this call.
    probe->DisableButtons();
    EXPECT_TRUE(hud->shootButton->enabled());
    EXPECT_TRUE(hud->zoomBtn->enabled());
    EXPECT_TRUE(hud->gunChangeButton->enabled());
}

// ---------------------------------------------------------------- spinning slow motion

TEST(BulletCameraTest, SlowsTheGameToAFifthAndTurnsTenDegreesPerRealSecond) {
    Engine engine;
    GameObject* g = engine.CreateObject("BulletCam");
    g->transform()->SetPosition({3, 2, 1});
    g->AddComponent<BulletCamera>();
    engine.Step();
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.2f);
    const float start = g->transform()->eulerAngles().y;
    engine.Advance(1);
    // The turn runs on unscaled time: 10 degrees per second over scaled time would give only 2
    // here, since the scale is 0.2. Position and pitch stay put, so the object turns on the spot
    // about its y axis.
    EXPECT_NEAR(g->transform()->eulerAngles().y - start, 10, 0.05f);
    EXPECT_TRUE(Near(g->transform()->position(), {3, 2, 1}));
    EXPECT_NEAR(g->transform()->eulerAngles().x, 0, 1e-3f);
    // Clearing the flag ends the turning only; the time scale is not restored with it.
    g->GetComponent<BulletCamera>()->iscameraRotate = false;
    const float stopped = g->transform()->eulerAngles().y;
    engine.Advance(1);
    EXPECT_FLOAT_EQ(g->transform()->eulerAngles().y, stopped);
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.2f) << "left for whoever ends the effect";
}

}  // namespace
}  // namespace vx::testing
