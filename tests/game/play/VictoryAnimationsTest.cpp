/*
 * Tests the victory banner's entrance on objects built in code. The banner hides itself when the
 * scene starts, with its bars parked to the sides, and activating it starts the entrance: the bars
 * slide to the centre and the title springs to its size. Each test activates the banner itself
 * where needed and reads the positions as time advances.
 */
#include "game/play/VictoryAnimations.h"
#include "platform/core/Core.h"

namespace vx {
namespace {

class VictoryAnimationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        banner = engine.CreateObject("VictoryBanner");
        top = engine.CreateObject("TopBar", banner);
        // The heights of 120 and -120 differ from 0 so that a slide that touched y would show.
        top->transform()->SetLocalPosition({0, 120, 0});
        bottom = engine.CreateObject("BottomBar", banner);
        bottom->transform()->SetLocalPosition({0, -120, 0});
        title = engine.CreateObject("Title", banner);
        title->transform()->SetLocalScale({1, 1, 1});
        auto* v = banner->AddComponent<VictoryAnimations>();
        v->imageTop = top;
        v->imageBottom = bottom;
        v->victoryTitle = title;
        // Runs the component's start, which hides the banner; the references must be set before
        // this.
        engine.Step();
    }
    float X(GameObject* g) const { return g->transform()->localPosition().x; }

    Engine engine;
    GameObject *banner = nullptr, *top = nullptr, *bottom = nullptr, *title = nullptr;
};

TEST_F(VictoryAnimationsTest, HidesWhenTheSceneStartsAndWaitsThere) {
    EXPECT_FALSE(banner->activeSelf());
    engine.Advance(3);
    EXPECT_FLOAT_EQ(X(top), -800) << "the entrance waits for the banner to show";
    EXPECT_FLOAT_EQ(X(bottom), 900);
}

TEST_F(VictoryAnimationsTest, ShownTheBarsSlideInAfterHalfASecondAndTheTitleSpringsIn) {
    engine.Advance(1);
    banner->SetActive(true);
    // The checks fall 0.45, 0.65, 0.95 and 1.05 s after showing: before the slide, during it,
    // after it, and after the title's spring.
    engine.Advance(0.45);
    EXPECT_FLOAT_EQ(X(top), -800);
    EXPECT_FLOAT_EQ(X(bottom), 900);
    EXPECT_FLOAT_EQ(top->transform()->localPosition().y, 120) << "only x moves";
    engine.Advance(0.2);
    EXPECT_GT(X(top), -800);
    EXPECT_LT(X(bottom), 900);
    engine.Advance(0.3);
    EXPECT_NEAR(X(top), 0, 1e-3);
    EXPECT_NEAR(X(bottom), 0, 1e-3);
    engine.Advance(0.1);
    EXPECT_NEAR(title->transform()->localScale().x, 1, 1e-4) << "the title's spring takes 1 s";
    EXPECT_FLOAT_EQ(title->transform()->localScale().z, 1);
}

TEST_F(VictoryAnimationsTest, TheTitleStartsAtTwoAndAHalfTimesItsSize) {
    banner->SetActive(true);
    // No step lies between showing and reading, so the enlarged scale must be set on activation
    // itself, or the title would flash at its final size.
    EXPECT_FLOAT_EQ(title->transform()->localScale().x, 2.5f);
    EXPECT_FLOAT_EQ(title->transform()->localScale().y, 2.5f);
    EXPECT_FLOAT_EQ(title->transform()->localScale().z, 1);
}

}  // namespace
}  // namespace vx
