/*
 * Checks the endless pulse that draws attention to a button. The script waits two seconds after
 * its start, then runs a scale tween on its object, and the tests sample the scale frame by frame.
 * A button whose scale is not one at the start gets no tween.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ui/ButtonHighLightScript.h"
#include "platform/tween/Tweener.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class ButtonHighLightScriptTest : public UiFixture {
  protected:
    ButtonHighLightScript* Button(Vector3 scale = Vector3::one()) {
        GameObject* g = Make("PlayBtn");
        g->transform()->SetLocalScale(scale);
        return g->AddComponent<ButtonHighLightScript>();
    }
};

TEST_F(ButtonHighLightScriptTest, PulsesForEverAfterItsDelayReturningToSizeEveryHalfSecond) {
    ButtonHighLightScript* b = Button();
    const Transform* tr = b->transform();
    engine.Step(Frames(2));  // Start runs in the first frame: the pulse begins 2 s after it
    EXPECT_EQ(tr->localScale(), Vector3::one());
    EXPECT_EQ(Tweener::FindRunning(b->gameObject()), nullptr);
    // One more frame completes the delay counted from Start, and the tween exists from here on.
    engine.Step();
    ASSERT_NE(Tweener::FindRunning(b->gameObject()), nullptr);

    // Each pulse lasts totalTime x 2 = 0.5 s and swings by up to changeAmount on every axis.
    for (int pulse = 0; pulse < 3; ++pulse) {
        // Reset for each pulse, so each must swing by itself; the absolute value accepts growing
        // as well as shrinking.
        float widest = 0;
        for (int f = 0; f < Frames(0.5); ++f) {
            engine.Step();
            const Vector3 s = tr->localScale();
            EXPECT_FLOAT_EQ(s.x, s.y);
            EXPECT_FLOAT_EQ(s.y, s.z);
            widest = std::max(widest, std::abs(s.x - 1));
        }
        EXPECT_GT(widest, 0.05f) << "pulse " << pulse;
        EXPECT_LE(widest, 0.1f + 1e-4f) << "pulse " << pulse;
        EXPECT_NEAR(tr->localScale().x, 1, 1e-4f) << "pulse " << pulse << " ends at size";
    }
    // Another 30 s is 60 more pulses of 0.5 s.
    StepSeconds(30);
    EXPECT_NE(Tweener::FindRunning(b->gameObject()), nullptr) << "endless";
}

TEST_F(ButtonHighLightScriptTest, AButtonNotAtItsNormalSizeIsLeftAlone) {
    ButtonHighLightScript* b = Button({1.2f, 1.2f, 1});
    // Longer than the two-second delay, so a missing tween can't be one that is still waiting.
    StepSeconds(3);
    EXPECT_EQ(Tweener::FindRunning(b->gameObject()), nullptr);
    EXPECT_EQ(b->transform()->localScale(), (Vector3{1.2f, 1.2f, 1}));
}

}  // namespace
}  // namespace vx::testing
