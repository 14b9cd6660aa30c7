/*
 * Follows a glint that runs round a square, one tween per side, and fades out and back in as it
 * starts down the right side. Glint builds it inactive; a test activates it and then moves to
 * chosen frames to compare position and alpha. Hiding the object must end the round and drop its
 * tweens, and showing it again must start a single new one.
 */
#include <gtest/gtest.h>

#include "game/ui/AlphaTween.h"
#include "game/ui/UIButtonGlowAnimationScript.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class UIButtonGlowAnimationScriptTest : public UiFixture {
  protected:
    // A glint at the top-left corner of a 2 x 20 square, one second per side.
    UIButtonGlowAnimationScript* Glint() {
        GameObject* g = Make("Glint");
        // Inactive while its fields are set, so that the round begins with them when a test
        // activates it.
        g->SetActive(false);
        g->transform()->SetLocalPosition({-10, 10, 0});
        image = g->AddComponent<Image>();
        image->color.a = 0.75f;
        auto* glow = g->AddComponent<UIButtonGlowAnimationScript>();
        glow->value = 10;
        glow->moveTime = 1;
        return glow;
    }
    // Goes to an absolute frame number, which must not lie behind the current one.
    void StepTo(int frame) { engine.Step(frame - static_cast<int>(engine.frameCount())); }
    Image* image = nullptr;
};

TEST_F(UIButtonGlowAnimationScriptTest, RunsRoundTheSquareOneSideAfterAnother) {
    UIButtonGlowAnimationScript* glow = Glint();
    glow->gameObject()->SetActive(true);
    const Transform* tr = glow->transform();
    // Each side is one second long and starts as the previous one ends.
    const Vector3 corners[] = {{10, 10, 0}, {10, -10, 0}, {-10, -10, 0}, {-10, 10, 0}, {10, 10, 0}};
    int frame = 0;
    // The fifth corner repeats the first, which shows that the round goes on after four sides.
    for (const Vector3& corner : corners) {
        frame += Frames(1);
        StepTo(frame);
        EXPECT_EQ(tr->localPosition(), corner) << "frame " << frame;
    }
    StepTo(frame + Frames(0.5));
    EXPECT_NEAR(tr->localPosition().y, 0, 1e-3f) << "half way down the right side again";
    EXPECT_FLOAT_EQ(tr->localPosition().x, 10);
}

TEST_F(UIButtonGlowAnimationScriptTest, DimsAtTheStartOfTheDownAndUpRuns) {
    UIButtonGlowAnimationScript* glow = Glint();
    glow->gameObject()->SetActive(true);
    const int downStarts = Frames(1);
    StepTo(downStarts);
    EXPECT_FLOAT_EQ(image->color.a, 0.75f) << "the run to the right stays lit";
    StepTo(downStarts + 1);
    EXPECT_GT(image->color.a, 0.6f);
    EXPECT_LT(image->color.a, 0.75f);
    // Counted in frames from the start of the run, alpha reaches 0 at 12 and stays there until 15.
    // At 21 it is 0.75 / 2 = 0.375, and at 27 it is whole again.
    StepTo(downStarts + Frames(0.2));
    EXPECT_NEAR(image->color.a, 0, 1e-6f) << "out over 0.2 s";
    StepTo(downStarts + Frames(0.25));
    EXPECT_NEAR(image->color.a, 0, 1e-6f) << "dark until 0.25 s into the run";
    StepTo(downStarts + Frames(0.25) + Frames(0.1));
    EXPECT_NEAR(image->color.a, 0.375f, 1e-4f) << "half way back, linearly";
    StepTo(downStarts + Frames(0.45));
    EXPECT_FLOAT_EQ(image->color.a, 0.75f) << "back over 0.2 s";
    EXPECT_EQ(glow->gameObject()->GetComponent<AlphaTween>(), nullptr) << "fades tidy up";
    EXPECT_TRUE(glow->gameObject()->activeSelf());
}

TEST_F(UIButtonGlowAnimationScriptTest, HidingStopsTheRoundAndShowingStartsOneAfresh) {
    UIButtonGlowAnimationScript* glow = Glint();
    glow->gameObject()->SetActive(true);
    StepSeconds(0.5);
    glow->gameObject()->SetActive(false);
    EXPECT_EQ(Tweener::Tweens(glow->gameObject()).size(), 0u);
    glow->gameObject()->SetActive(true);
    StepSeconds(1);
    EXPECT_EQ(glow->transform()->localPosition(), (Vector3{10, 10, 0}));
    // A round left over from the first showing would put a second move tween on the object.
    int moves = 0;
    for (const Tween* t : Tweener::Tweens(glow->gameObject()))
        moves += t->kind() == TweenKind::move;
    EXPECT_EQ(moves, 1) << "one round only";
}

}  // namespace
}  // namespace vx::testing
