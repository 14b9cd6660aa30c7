/*
 * Checks the alpha fade on text, images and sprites. One static call activates the object and
 * attaches an AlphaTween, which waits out the delay, drives the colour's alpha and removes itself
 * at the end. The tests step frames to points along the fade and also cover a curved ease, a fade
 * stopped from outside and a null object.
 */
#include <gtest/gtest.h>

#include "game/ui/AlphaScript.h"
#include "game/ui/AlphaTween.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class AlphaScriptTest : public UiFixture {};

// Each kind of graphic the fade drives, ending shown or hidden.
struct FadeCase {
    const char* name;
    void (*addGraphic)(GameObject*);  // adds one, at alpha 1
    bool objActive;
};

void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << c.name;
}

// Each instantiation has the plain function type that the case table stores, so a row can pick its
// component.
template <class G>
void AddGraphic(GameObject* g) {
    g->AddComponent<G>();
}

// Text and Image are both found through Graphic, while a sprite needs its own lookup. The -1 lies
// outside the alpha range, so an object with neither fails the comparisons.
float AlphaOf(GameObject* g) {
    if (auto* graphic = g->GetComponent<Graphic>()) return graphic->color.a;
    if (auto* sprite = g->GetComponent<SpriteRenderer>()) return sprite->color.a;
    return -1;
}

const FadeCase kFades[] = {
    {"TextLeftShown", &AddGraphic<Text>, true},
    {"ImageLeftHidden", &AddGraphic<Image>, false},
    {"SpriteLeftHidden", &AddGraphic<SpriteRenderer>, false},
};

class AlphaScriptFadeTest : public UiFixture, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(AlphaScriptFadeTest, ActivatesFadesAfterTheDelayAndLeavesTheObjectAsAsked) {
    GameObject* g = Make("Label");
    GetParam().addGraphic(g);
    // Hidden first, so that the active state seen after the call must come from the fade.
    g->SetActive(false);
    AlphaScript::AlphFade(g, 0.2f, 0.5f, 0.25f, EaseType::linear, GetParam().objActive);
    EXPECT_TRUE(g->activeSelf()) << "shown for the fade";
    ASSERT_NE(g->GetComponent<AlphaTween>(), nullptr);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(AlphaOf(g), 1) << "waits out the delay";
    // Half of the 0.5 s fade has passed: 1 + (0.2 - 1) x 0.5 = 0.6.
    StepSeconds(0.25);
    EXPECT_NEAR(AlphaOf(g), 0.6f, 1e-4f) << "half way";
    // Stops one frame before the end; the next frame has to set the final alpha, apply the asked
    // state and remove the component together.
    engine.Step(Frames(0.25) - 1);
    EXPECT_TRUE(g->activeSelf());
    engine.Step();
    EXPECT_FLOAT_EQ(AlphaOf(g), 0.2f);
    EXPECT_EQ(g->activeSelf(), GetParam().objActive);
    EXPECT_EQ(g->GetComponent<AlphaTween>(), nullptr) << "the fade removes itself";
}

INSTANTIATE_TEST_SUITE_P(Graphics, AlphaScriptFadeTest, ::testing::ValuesIn(kFades),
                         [](const ::testing::TestParamInfo<FadeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AlphaScriptTest, TheFadeFollowsItsEaseCurve) {
    GameObject* g = Make("Label");
    auto* text = g->AddComponent<Text>();
    AlphaScript::AlphFade(g, 0, 1, 0, EaseType::easeInBack, true);
    StepSeconds(0.25);
    // easeInBack first moves away from the target: alpha rises above 1 before falling.
    EXPECT_NEAR(text->color.a, 1 - EaseFraction(EaseType::easeInBack, 0.25f), 1e-4f);
    // The eased fraction is negative here, and the fade must not cap alpha at 1.
    EXPECT_GT(text->color.a, 1.0f);
}

TEST_F(AlphaScriptTest, AFadeStoppedHalfWayTidiesUpAndLeavesTheObjectAsItIs) {
    GameObject* g = Make("Label");
    auto* text = g->AddComponent<Text>();
    AlphaScript::AlphFade(g, 0, 1, 0, EaseType::linear, false);
    StepSeconds(0.5);
    // The tween ends without completing, so the requested hiding is not applied and alpha stays
    // half way, but the helper component still has to go.
    Tweener::Stop(g);
    engine.Step(2);
    EXPECT_EQ(g->GetComponent<AlphaTween>(), nullptr);
    EXPECT_TRUE(g->activeSelf());
    EXPECT_NEAR(text->color.a, 0.5f, 1e-4f);
}

TEST_F(AlphaScriptTest, AMissingObjectIsSkipped) {
    AlphaScript::AlphFade(nullptr, 0, 1, 0, EaseType::linear, false);
    engine.Step();
    // Nothing may be left running for a null object.
    EXPECT_EQ(engine.system<TweenSystem>()->count(), 0u);
}

}  // namespace
}  // namespace vx::testing
