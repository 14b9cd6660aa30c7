/*
 * Checks a clip player loaded from a scene file: automatic start, looping, play and stop,
 * cross-fades, and the reports for unknown clips and bad content. The fixture writes a scene to
 * temporary content, starts an engine on it and keeps a pointer to the loaded player. The tests
 * then drive time by whole frames of a sixtieth of a second, so expected clip times are frame
 * counts divided by 60.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/anim/Animation.h"
#include "platform/core/Core.h"
#include "tests/platform/core/TempContent.h"

namespace vx {
namespace {

// Idle loops and is the default clip; the other two play once. The different lengths let a test
// tell by time which clip is running.
constexpr const char* kGunScene = R"({"objects": [{"name": "Gun", "components": [{
    "type": "Animation", "clip": "Idle", "cullingType": "basedOnRenderers",
    "clips": [{"name": "Idle", "length": 1.0, "loop": true},
              {"name": "Shoot", "length": 0.5},
              {"name": "Reload", "length": 2.0}]}]}]})";

class AnimationTest : public ::testing::Test {
  protected:
    // The scene is written before it is loaded. A failed load is only recorded here, because
    // GoogleTest's fatal assertions cannot be used in a constructor.
    AnimationTest() {
        content.Write("scenes/Gun.json", kGunScene);
        engine = std::make_unique<Engine>(content.Config());
        EXPECT_TRUE(engine->LoadSceneFile("scenes/Gun.json", "Gun"));
        player = engine->Find("Gun")->GetComponent<Animation>();
    }
    // Declared before the engine so that it is destroyed after it: the engine never outlives its
    // content.
    test::TempContent content;
    std::unique_ptr<Engine> engine;
    // Owned by the engine's scene, so it is valid only as long as the engine is.
    Animation* player = nullptr;
};

TEST_F(AnimationTest, SceneClipsLoadAndTheDefaultClipPlaysAutomatically) {
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetClipCount(), 3);
    ASSERT_NE(player->GetClip("Reload"), nullptr);
    EXPECT_FLOAT_EQ(player->GetClip("Reload")->length, 2.0f);
    EXPECT_EQ(player->GetClip("Bolt"), nullptr);
    EXPECT_EQ(player->cullingType, AnimationCullingType::BasedOnRenderers);
    EXPECT_TRUE(player->IsPlaying("Idle"));
    // 90 frames are 1.5 seconds, half-way through the second round of a one-second loop. The time
    // is not wrapped back to 0.5.
    engine->Step(90);
    EXPECT_TRUE(player->IsPlaying("Idle"));  // looping
    EXPECT_NEAR(player->clipTime(), 1.5f, 1e-4f);
}

TEST_F(AnimationTest, PlayStopsTheOthersAndAOnceClipEndsAfterItsLength) {
    player->Play("Shoot");
    EXPECT_FALSE(player->IsPlaying("Idle"));
    EXPECT_EQ(player->currentClip(), "Shoot");
    // The clip lasts 30 frames. It is checked at 28 and at 32, which leaves room for rounding on
    // both sides of the end.
    engine->Step(28);
    EXPECT_TRUE(player->isPlaying());
    engine->Step(4);
    EXPECT_FALSE(player->IsPlaying("Shoot"));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->currentClip(), "");
    EXPECT_FLOAT_EQ(player->GetState("Shoot")->time, 0.0f);  // rewound

    player->Play("Reload");
    engine->Step(30);
    player->Play("Reload");  // already playing: keeps its time
    EXPECT_NEAR(player->clipTime(), 0.5f, 1e-4f);
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    // Without a name the default clip is played, not the one that was stopped last.
    player->Play();
    EXPECT_EQ(player->currentClip(), "Idle");
}

TEST_F(AnimationTest, CrossFadeBlendsWeightsThenStopsTheOldClip) {
    // Gives Idle some time of its own, so that a new clip wrongly taking over the old one's time
    // would show up below.
    engine->Step(6);
    player->CrossFade("Reload", 0.5f);
    // The incoming clip counts as current from the start of the fade, even while both are playing.
    EXPECT_EQ(player->currentClip(), "Reload");
    engine->Step(15);  // half-way
    EXPECT_TRUE(player->IsPlaying("Idle"));
    EXPECT_TRUE(player->IsPlaying("Reload"));
    // The fade lasts 30 frames, so after 15 the weights are one half each; what one clip gains the
    // other loses.
    EXPECT_NEAR(player->GetState("Reload")->weight, 0.5f, 1e-3f);
    EXPECT_NEAR(player->GetState("Idle")->weight, 0.5f, 1e-3f);
    EXPECT_NEAR(player->clipTime(), 0.25f, 1e-4f);  // the new clip starts from 0
    // Makes 31 frames, one past the end of the fade, when the old clip has to be stopped and the
    // new one has full weight.
    engine->Step(16);
    EXPECT_FALSE(player->IsPlaying("Idle"));
    EXPECT_FLOAT_EQ(player->GetState("Reload")->weight, 1.0f);

    player->CrossFade("Reload", 0.3f);  // already in: not restarted
    EXPECT_NEAR(player->clipTime(), 31.0f / 60.0f, 1e-4f);
    player->CrossFade("Shoot", 0);  // no fade is a plain Play
    EXPECT_FALSE(player->IsPlaying("Reload"));
    EXPECT_FLOAT_EQ(player->GetState("Shoot")->weight, 1.0f);
}

TEST_F(AnimationTest, UnknownClipLogsAndChangesNothing) {
    player->Play("Nope");
    player->CrossFade("Nope", 0.2f);
    // Both calls with an unknown name must leave the running clip as it is. The log line gives the
    // path of the object along with the missing name.
    EXPECT_TRUE(player->IsPlaying("Idle"));
    EXPECT_FALSE(player->IsPlaying("Nope"));
    EXPECT_TRUE(engine->log().Contains("/Gun: no clip named 'Nope'"));
}

TEST(AnimationContentTest, BadClipsAreContentErrors) {
    struct Case {
        const char* component;
        const char* fragment;
    };
    // Each entry pairs a component with the place its error must name. The misspelt key in the
    // third entry is deliberate: it checks that unknown keys are refused, not ignored.
    const Case cases[] = {
        {R"({"type": "Animation", "clips": [{"name": "A", "length": 0}]})",
         "/objects/0/components/0/clips/0/length"},
        {R"({"type": "Animation", "clips": [{"length": 1}]})",
         "/objects/0/components/0/clips/0/name"},
        {R"({"type": "Animation", "clips": [{"name": "A", "lenght": 1}]})",
         "/objects/0/components/0/clips/0/lenght: unknown key"},
        {R"({"type": "Animation", "cullingType": "sometimes"})",
         "/objects/0/components/0/cullingType: expected one of alwaysAnimate, basedOnRenderers"},
    };
    for (const Case& c : cases) {
        // New content and a new engine for each case keep the log free of earlier errors, so a
        // fragment can only match its own case.
        test::TempContent content;
        // Wraps the component in the smallest scene that holds it, which is why all the expected
        // paths begin with the first component of the first object.
        content.Write(
            "scenes/S.json",
            std::string(R"({"objects": [{"name": "G", "components": [)") + c.component + "]}]}");
        Engine engine(content.Config());
        EXPECT_FALSE(engine.LoadSceneFile("scenes/S.json", "S")) << c.component;
        EXPECT_TRUE(engine.log().Contains(c.fragment)) << c.fragment;
    }
}

}  // namespace
}  // namespace vx
