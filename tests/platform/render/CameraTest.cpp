/*
 * Checks how a camera maps points between world, viewport and pixels, how it casts rays, which
 * camera counts as the main one, and where the screen size comes from. The camera fixture builds a
 * fresh engine with one tagged camera at the default pose, and the tests compare projections with
 * positions worked out from the field of view. Camera::main and the Screen functions are static
 * and answer for the running engine, so the lifetime and nesting of Engine objects matter here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/core/Core.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace vx {
namespace {

// Half of the 60 degree field of view: at depth z the view reaches z * kTan30 above and below its
// axis, about 5.77 at depth 10.
const float kTan30 = std::tan(30.0f * Mathf::Deg2Rad);

// The tolerance applies to x and y only; z, a depth in world units, keeps its own fixed margin.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what,
                float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class CameraTest : public ::testing::Test {
  protected:
    CameraTest() {
        GameObject* g = engine.CreateObject("Cam");
        g->tag = "MainCamera";
        cam = g->AddComponent<Camera>();  // 60 degrees vertical, 1280 x 800
    }
    Engine engine;
    Camera* cam = nullptr;
};

TEST_F(CameraTest, WorldToViewportAtSamplePoints) {
    struct Case {
        const char* what;
        Vector3 world;
        Vector3 viewport;
    };
    // The horizontal reach is the vertical one times the aspect: 5.77 * 1.6, about 9.24 at depth
    // 10.
    const float a = 1.6f;  // 1280 / 800
    const Case cases[] = {
        {"centre of view", {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"top edge of the vertical field of view", {0, 10 * kTan30, 10}, {0.5f, 1, 10}},
        {"bottom edge", {0, -4 * kTan30, 4}, {0.5f, 0, 4}},
        {"right edge, wider by the aspect", {10 * kTan30 * a, 0, 10}, {1, 0.5f, 10}},
        {"bottom-left corner", {-2 * kTan30 * a, -2 * kTan30, 2}, {0, 0, 2}},
        {"half-way up", {0, 5 * kTan30, 10}, {0.5f, 0.75f, 10}},
    };
    for (const Case& c : cases) ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport, c.what);
    EXPECT_LT(cam->WorldToViewportPoint({0, 0, -5}).z, 0);  // behind the camera

    const Vector3 s = cam->WorldToScreenPoint({10 * kTan30 * a, 10 * kTan30, 10});
    // Pixel values are up to 1280 times larger than viewport ones, so float rounding needs the
    // wider margin.
    ExpectNear(s, {1280, 800, 10}, "top-right corner in pixels", 1e-2f);
}

TEST_F(CameraTest, TheCamerasPoseAndTheScreenSizeAreTakenIntoAccount) {
    cam->transform()->SetPosition({1, 2, 3});
    cam->transform()->SetEulerAngles({0, 90, 0});  // looking along +X; its right is -Z
    // The camera stands at x = 1, so x = 11 is 10 units ahead.
    ExpectNear(cam->WorldToViewportPoint({11, 2, 3}), {0.5f, 0.5f, 10}, "ahead");
    ExpectNear(cam->WorldToViewportPoint({11, 2 + 10 * kTan30, 3}), {0.5f, 1, 10}, "top");
    ExpectNear(cam->WorldToViewportPoint({11, 2, 3 - 10 * kTan30 * 1.6f}), {1, 0.5f, 10}, "right");

    Screen::SetResolution(800, 800);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    // With an aspect of 1 the right edge moves in from 9.24 to 5.77 units off the axis.
    ExpectNear(cam->WorldToViewportPoint({11, 2, 3 - 10 * kTan30}), {1, 0.5f, 10},
               "right on a square screen");
    cam->fieldOfView = 90;
    // Half of 90 degrees has a tangent of 1, so at depth 10 the top edge is 10 above the camera's
    // height of 2.
    ExpectNear(cam->WorldToViewportPoint({11, 12, 3}), {0.5f, 1, 10}, "top at 90 degrees");
}

TEST_F(CameraTest, ViewportToWorldInvertsWorldToViewport) {
    cam->transform()->SetPosition({-3, 1, 7});
    cam->transform()->SetEulerAngles({20, -35, 10});
    // The first point lies behind this camera, so the round trip also covers a negative depth.
    for (const Vector3 p : {Vector3(0, 0, 0), Vector3(-4, 2, 12), Vector3(5, -1, 20)}) {
        const Vector3 v = cam->WorldToViewportPoint(p);
        ExpectNear(cam->ViewportToWorldPoint(v), p, "round trip");
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p, "through pixels");
    }
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlane) {
    cam->transform()->SetPosition({0, 1, 0});
    cam->transform()->SetEulerAngles({0, 45, 0});
    // Half of 1280 by 800, the middle of the screen, where the ray must follow the camera's
    // forward axis.
    const Ray centre = cam->ScreenPointToRay({640, 400, 0});
    ExpectNear(centre.direction, cam->transform()->forward(), "centre direction");
    ExpectNear(centre.origin, Vector3(0, 1, 0) + cam->transform()->forward() * 0.3f,
               "centre origin");
    // Pixel y grows upwards, so (0, 800) is the top left. Projecting a point far along the ray
    // back tests its direction as well as its origin.
    const Ray corner = cam->ScreenPointToRay({0, 800, 0});
    const Vector3 far = cam->WorldToViewportPoint(corner.GetPoint(25));
    EXPECT_NEAR(far.x, 0, 1e-4f);  // every point of the ray shows at the top-left pixel
    EXPECT_NEAR(far.y, 1, 1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveMainCameraObject) {
    GameObject* other = engine.CreateObject("Other");
    other->tag = "MainCamera";
    Camera* second = other->AddComponent<Camera>();
    Camera* untagged = engine.CreateObject("Side")->AddComponent<Camera>();
    // The lowest depth puts this camera first in allCameras, yet must not make it the main one.
    untagged->depth = -1;

    EXPECT_EQ(Camera::main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    other->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);  // an untagged camera never is the main one
    cam->SetEnabled(true);
    EXPECT_EQ(Camera::main(), cam);
    const auto all = Camera::allCameras();
    // The second camera's object is still inactive, which leaves the untagged camera and cam.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], untagged);  // lowest depth first
}

// What main() must be, found the long way.
Camera* ScannedMain(const Engine& engine) {
    // The first match in LiveObjects order wins. Everything is read afresh on each call, so the
    // result can serve as a reference for main() after any change.
    for (GameObject* g : engine.LiveObjects())
        if (g->activeInHierarchy() && !g->destroyed() && g->tag == "MainCamera")
            for (Camera* c : g->GetComponents<Camera>())
                if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

TEST_F(CameraTest, MainFollowsEveryChangeThatDecidesIt) {
    GameObject* rig = engine.CreateObject("Rig");
    GameObject* other = engine.CreateObject("Other", rig);
    Camera* second = other->AddComponent<Camera>();
    Camera* onRig = nullptr;
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes run in this order and each builds on the state the earlier ones left, so moving
    // or removing one alters the expected sequence.
    const Change changes[] = {
        {"another camera is tagged", [&] { other->tag = "MainCamera"; }},
        {"the first is disabled", [&] { cam->SetEnabled(false); }},
        {"the other's parent is deactivated", [&] { rig->SetActive(false); }},
        {"the parent comes back", [&] { rig->SetActive(true); }},
        {"the first is enabled again", [&] { cam->SetEnabled(true); }},
        {"the first is tagged away", [&] { cam->gameObject()->tag = "Untagged"; }},
        {"an older object gets a camera and the tag",
         [&] {
             // The rig was created before its child, so its camera takes over from second even
             // though it was added later.
             onRig = rig->AddComponent<Camera>();
             rig->tag = "MainCamera";
         }},
        {"the other's object is destroyed", [&] { engine.Destroy(other); }},
        {"the rig's camera is destroyed at the frame's end",
         [&] {
             engine.Destroy(onRig);
             // Destroy alone is followed by a check in the previous case; here a frame runs too,
             // so the answer is checked after the end-of-frame cleanup.
             engine.Step();
         }},
        {"the first is tagged again", [&] { cam->gameObject()->tag = "MainCamera"; }},
        {"another engine runs for a while",
         [&] {
             // The inner engine has no cameras, so main() is null while it lives. It ends with the
             // lambda, and the outer engine's camera must then be the answer again.
             Engine fresh;
             EXPECT_EQ(Camera::main(), nullptr);
         }},
        {"the first object is destroyed", [&] { engine.Destroy(cam->gameObject()); }},
    };
    // Some of these pointers outlive their cameras, so they may be compared but not dereferenced.
    std::vector<Camera*> seen{Camera::main()};
    for (const Change& c : changes) {
        c.apply();
        EXPECT_EQ(Camera::main(), ScannedMain(engine)) << c.what;
        // Only a changed answer is recorded. Three of the twelve changes leave it alone, so nine
        // are added to the starting camera.
        if (Camera::main() != seen.back()) seen.push_back(Camera::main());
    }
    // The answer changed all along the way: cam, second, nothing, second, cam, second, the rig's,
    // nothing, cam, nothing.
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_NE(std::find(seen.begin(), seen.end(), second), seen.end());
}

TEST(ScreenTest, SizeComesFromTheSettings) {
    {
        Engine engine;
        EXPECT_EQ(Screen::width(), 1280);
        EXPECT_EQ(Screen::height(), 800);
        Screen::SetResolution(0, 600);  // refused
        // One bad dimension rejects the whole call: the valid height of 600 is not taken either.
        EXPECT_EQ(Screen::height(), 800);
        Screen::SetResolution(1920, 1080);
        EXPECT_EQ(Screen::width(), 1920);
    }
    EngineConfig cfg;
    // Overrides are judged one by one: the width is accepted although the height beside it is not.
    cfg.settingsOverrides = {{"screenWidth", 1024}, {"screenHeight", -5}};
    Engine engine(cfg);
    EXPECT_EQ(Screen::width(), 1024);
    EXPECT_EQ(Screen::height(), 800);  // nonsense falls back to the default
}

}  // namespace
}  // namespace vx
