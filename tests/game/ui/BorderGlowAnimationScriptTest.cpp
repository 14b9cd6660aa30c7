/*
 * Checks a border image that fades down and up again without end while its object is active. The
 * helper builds it inactive, so a test sets the fade time first and then starts the cycle by
 * activating the object.
 */
#include <gtest/gtest.h>

#include "game/ui/BorderGlowAnimationScript.h"
#include "platform/ui/Image.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class BorderGlowAnimationScriptTest : public UiFixture {
  protected:
    BorderGlowAnimationScript* Border() {
        GameObject* g = Make("Border");
        g->SetActive(false);
        image = g->AddComponent<Image>();
        auto* b = g->AddComponent<BorderGlowAnimationScript>();
        b->timeToFade = 0.5f;
        return b;
    }
    Image* image = nullptr;
};

TEST_F(BorderGlowAnimationScriptTest, BreathesBetweenFaintAndFullForAsLongAsItShows) {
    BorderGlowAnimationScript* b = Border();
    b->gameObject()->SetActive(true);
    StepSeconds(0.25);
    // Alpha runs from 1 to 0.1 in 0.5 s, so half way it is 1 - 0.9 x 0.5 = 0.55.
    EXPECT_NEAR(image->color.a, 0.55f, 1e-3f) << "half way down, linearly";
    for (int cycle = 0; cycle < 3; ++cycle) {
        // The first way down has already used 0.25 s, so only the rest is stepped; later cycles
        // need the full 0.5 s.
        StepSeconds(cycle == 0 ? 0.25 : 0.5);
        EXPECT_NEAR(image->color.a, 0.1f, 1e-3f) << "faint, cycle " << cycle;
        StepSeconds(0.5);
        EXPECT_NEAR(image->color.a, 1.0f, 1e-3f) << "full, cycle " << cycle;
    }
    EXPECT_TRUE(b->gameObject()->activeSelf());
}

TEST_F(BorderGlowAnimationScriptTest, HidingCancelsBothPendingCalls) {
    BorderGlowAnimationScript* b = Border();
    b->gameObject()->SetActive(true);
    // By now the first fade down is over and the border is brightening, with the next FadeOut
    // scheduled.
    StepSeconds(0.6);
    ASSERT_TRUE(b->IsInvoking("FadeOut"));
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(b->IsInvoking("FadeOut"));
    EXPECT_FALSE(b->IsInvoking("FadeIn"));
}

}  // namespace
}  // namespace vx::testing
