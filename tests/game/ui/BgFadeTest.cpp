/*
 * Checks the full-screen fade that clears when a page starts and darkens again on FadeOut. The
 * first frame starts the fade-in and sizes the overlay to the screen; after that the tests step
 * through parts of a fade and read the overlay's alpha. They also cover a paused game, a fade-out
 * that interrupts the fade-in, and another screen size.
 */
#include <gtest/gtest.h>

#include "game/ui/BgFade.h"
#include "platform/render/ScreenTexture.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class BgFadeTest : public UiFixture {
  protected:
    // The fade as the menus place it: black over the whole screen, clearing in 0.5 s and
    // darkening again in 0.3 s.
    BgFade* Fade() {
        GameObject* g = Make("BgFadeObj");
        overlay = g->AddComponent<ScreenTexture>();
        overlay->color = {0, 0, 0, 1};
        auto* f = g->AddComponent<BgFade>();
        f->fadeBg = overlay;
        f->fadeInTime = 0.5f;
        f->fadeOutTime = 0.3f;
        return f;
    }
    ScreenTexture* overlay = nullptr;
};

TEST_F(BgFadeTest, CoversTheScreenAndClearsOverItsFadeInTime) {
    BgFade* f = Fade();
    engine.Step();
    EXPECT_EQ(BgFade::mee.get(), f);
    EXPECT_EQ(overlay->ScreenRect(), (Rect{0, 0, 1280, 800}));
    // Started in the first frame, the fade counts from the next one.
    engine.Step(Frames(0.25));
    EXPECT_NEAR(overlay->color.a, 0.5f, 1e-4f) << "linear";
    // Stopping one frame early pins the end of the fade to a single frame.
    engine.Step(Frames(0.25) - 1);
    EXPECT_GT(overlay->color.a, 0);
    engine.Step();
    EXPECT_FLOAT_EQ(overlay->color.a, 0);
}

TEST_F(BgFadeTest, FadeOutDarkensOverItsFadeOutTime) {
    BgFade* f = Fade();
    // One second outlasts the 0.5 s fade-in, so the fade-out starts from a clear screen.
    StepSeconds(1);
    f->FadeOut();
    engine.Step(Frames(0.15));
    EXPECT_NEAR(overlay->color.a, 0.5f, 1e-4f);
    engine.Step(Frames(0.15));
    EXPECT_FLOAT_EQ(overlay->color.a, 1);
}

TEST_F(BgFadeTest, RunsOnRealTimeWhileTheGameIsPaused) {
    BgFade* f = Fade();
    StepSeconds(1);
    engine.SetTimeScale(0);
    const double gameTime = engine.time();
    f->FadeOut();
    StepSeconds(0.15);
    EXPECT_NEAR(overlay->color.a, 0.5f, 1e-4f);
    StepSeconds(0.15);
    EXPECT_FLOAT_EQ(overlay->color.a, 1) << "a pause page's way out still fades";
    EXPECT_EQ(engine.time(), gameTime) << "while game time stood still";
}

TEST_F(BgFadeTest, AFadeOutDuringTheFadeInTakesOverFromWhereItIs) {
    BgFade* f = Fade();
    engine.Step(Frames(0.25));
    const float reached = overlay->color.a;
    f->FadeOut();
    // A fade-in still running would pull alpha down, so a rise after one frame shows that it was
    // replaced.
    engine.Step();
    EXPECT_GT(overlay->color.a, reached) << "only the fade-out drives it now";
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(overlay->color.a, 1);
    // Runs well past the time at which the fade-in would have ended, to show that it doesn't come
    // back.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(overlay->color.a, 1);
}

TEST_F(BgFadeTest, TheScreenSizeComesFromTheRun) {
    // A second engine is needed because the screen size is given in the configuration it is built
    // from.
    EngineConfig cfg = Config();
    cfg.settingsOverrides = {{"screenWidth", 1920}, {"screenHeight", 1200}};
    Engine wide(cfg);
    GameObject* g = wide.CreateObject("BgFadeObj");
    auto* tex = g->AddComponent<ScreenTexture>();
    g->AddComponent<BgFade>()->fadeBg = tex;
    wide.Step();
    EXPECT_EQ(tex->pixelInset, (Rect{0, 0, 1920, 1200}));
}

}  // namespace
}  // namespace vx::testing
