/*
 * Checks how a health bar built in code is laid out for the screen and how it then follows a
 * target through the object tagged "HealthCamera". Bar creates the texture and the component and
 * steps the engine once, so the resolution must be set before it is called. Layout results are
 * read from the texture's inset. Following is read from the bar's transform, which takes viewport
 * coordinates with the depth in z.
 */
#include <gtest/gtest.h>

#include "game/enemies/EnemyHealth.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenTexture.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace vx::testing {
namespace {

// The four fields are compared one by one, and a failure prints both rectangles whole, so a wrong
// scale on one axis shows at once.
inline ::testing::AssertionResult SameRect(Rect actual, Rect expected) {
    const float tol = 1e-3f;
    if (std::abs(actual.x - expected.x) <= tol && std::abs(actual.y - expected.y) <= tol &&
        std::abs(actual.width - expected.width) <= tol &&
        std::abs(actual.height - expected.height) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

class EnemyHealthTest : public EnemyFixture {
  protected:
    // A bar laid out at `layout` for 1280 x 800, started on the current screen.
    EnemyHealth* Bar(Rect layout) {
        GameObject* g = engine.CreateObject("HealthBar");
        auto* tex = g->AddComponent<ScreenTexture>();
        tex->pixelInset = layout;
        auto* bar = g->AddComponent<EnemyHealth>();
        // The component scales the inset in this frame, so the caller gets a bar that is already
        // laid out.
        engine.Step();
        return bar;
    }
    static Rect Inset(EnemyHealth* bar) { return bar->GetComponent<ScreenTexture>()->pixelInset; }
};

TEST_F(EnemyHealthTest, LayoutScalesWithTheScreen) {
    struct Case {
        int width, height;
        Rect layout, shown;
    };
    const Case cases[] = {
        {640, 400, {64, 40, 128, 16}, {32, 20, 64, 8}},
        {1920, 1200, {64, 40, 128, 80}, {96, 60, 192, 120}},
        {1280, 800, {64, 40, 128, 16}, {64, 40, 128, 16}},
        // Width and x follow the screen's width, height and y its height.
        {2560, 1200, {-32, 40, 64, 8}, {-64, 60, 128, 12}},
        {1920, 1200, {0, 0, 64, 8}, {0, 0, 96, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " " << c.layout);
        // Half the layout's width gives half of x and width: at 640 across, 64 becomes 32 and 128
        // becomes 64.
        Screen::SetResolution(c.width, c.height);
        EXPECT_TRUE(SameRect(Inset(Bar(c.layout)), c.shown));
    }
}

TEST_F(EnemyHealthTest, LayoutKeepsItsDivisors) {
    Screen::SetResolution(1920, 1200);
    EnemyHealth* bar = Bar({64, 40, 128, 16});
    // The divisors come from the 1280 x 800 layout, not the current screen: 1280 / 64 = 20, 800 /
    // 40 = 20, 1280 / 128 = 10 and 800 / 16 = 50. Dividing 1920 x 1200 by them gives the inset
    // below, for example 1200 / 50 = 24.
    EXPECT_FLOAT_EQ(bar->DivideX, 20);
    EXPECT_FLOAT_EQ(bar->DivideY, 20);
    EXPECT_FLOAT_EQ(bar->DivideWidth, 10);
    EXPECT_FLOAT_EQ(bar->DivideHeight, 50);
    engine.Step(3);
    EXPECT_TRUE(SameRect(Inset(bar), {96, 60, 192, 24})) << "laid out once";
}

TEST_F(EnemyHealthTest, BarFollowsItsZombieThroughTheHealthCamera) {
    GameObject* camObj = engine.CreateObject("HealthCamera");
    camObj->tag = "HealthCamera";
    auto* cam = camObj->AddComponent<Camera>();
    GameObject* zombie = engine.CreateObject("Zombie");
    zombie->transform()->SetPosition({0, 0, 10});
    EnemyHealth* bar = Bar({-32, 40, 64, 8});
    bar->target = zombie->transform();
    engine.Step();
    // The zombie is straight ahead of a camera at the origin, so it lands mid-viewport at its
    // distance of 10.
    EXPECT_TRUE(Close(bar->wantedPos, {0.5f, 0.5f, 10}));
    EXPECT_TRUE(Close(bar->transform()->position(), bar->wantedPos));

    zombie->transform()->SetPosition({3, -1, 10});
    engine.Step();
    EXPECT_GT(bar->transform()->position().x, 0.5f);
    EXPECT_LT(bar->transform()->position().y, 0.5f);
    EXPECT_TRUE(Close(bar->wantedPos, cam->WorldToViewportPoint({3, -1, 10})));
}

TEST_F(EnemyHealthTest, BarWithoutTargetOrHealthCameraStaysPut) {
    GameObject* zombie = engine.CreateObject("Zombie");
    zombie->transform()->SetPosition({0, 0, 10});
    EnemyHealth* bar = Bar({-32, 40, 64, 8});
    // A spot away from the centre, because a bar that did follow would move to 0.5, 0.5.
    bar->transform()->SetPosition({0.2f, 0.7f, 0});
    engine.Step();
    EXPECT_TRUE(Close(bar->transform()->position(), {0.2f, 0.7f, 0})) << "no target";
    bar->target = zombie->transform();
    engine.Step();
    EXPECT_TRUE(Close(bar->transform()->position(), {0.2f, 0.7f, 0})) << "no health camera";
    // A camera that turns up later is found.
    GameObject* camObj = engine.CreateObject("HealthCamera");
    camObj->tag = "HealthCamera";
    camObj->AddComponent<Camera>();
    engine.Step();
    EXPECT_TRUE(Close(bar->transform()->position(), {0.5f, 0.5f, 10}));
}

}  // namespace
}  // namespace vx::testing
