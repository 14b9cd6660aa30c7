/*
 * Runs the audio system inside a real engine over clip lists and scenes written to a temporary
 * content folder. No sound is listened for: each test drives an AudioSource or a scene, then reads
 * back the events that AudioSystem recorded, the source's playing state and the engine's log.
 * Clips are looked up by name without naming an engine, so an engine over the written content has
 * to exist before the first lookup. Time passes only when a test calls Step, which counts frames,
 * or Advance, which takes seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Core.h"
#include "tests/platform/core/TempContent.h"

namespace vx {
namespace {

// Plays its source during a chosen frame, so the recorded frame is a running one.
class PlaysOnFrame : public Component {
  public:
    int frame = 0;
    void Update() override {
        // The test sets frame after adding the component, so the check reads it anew in each
        // Update. The cast makes both sides of the comparison int.
        if (static_cast<int>(engine().frameCount()) != frame) return;
        auto* src = GetComponent<AudioSource>();
        src->Play();
        src->PlayOneShot(AudioClip::Load("buttonSound"), 0.5f);
    }
};

VX_REFLECT(PlaysOnFrame) {}

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() {
        content.Write("audio/clips.json", R"({"clips": [{"name": "buttonSound", "length": 0.3},
                                                       {"name": "music", "length": 1.0}]})");
        // The clip list has to be on disk before the engine is built over the folder, and the
        // engine has to exist before the Load below.
        engine = std::make_unique<Engine>(content.Config());
        audio = engine->system<AudioSystem>();
        GameObject* g = engine->CreateObject("Speaker");
        src = g->AddComponent<AudioSource>();
        src->clip = AudioClip::Load("buttonSound");
    }
    // Declared before engine, so it is destroyed after it and the folder outlives the engine that
    // reads from it.
    test::TempContent content;
    std::unique_ptr<Engine> engine;
    AudioSystem* audio = nullptr;
    AudioSource* src = nullptr;
};

TEST_F(AudioSourceTest, ClipsLoadByNameAndUnknownNamesLogOneLine) {
    ASSERT_NE(src->clip, nullptr);
    EXPECT_EQ(src->clip->name(), "buttonSound");
    EXPECT_FLOAT_EQ(src->clip->length(), 0.3f);
    EXPECT_EQ(AudioClip::Load("buttonSound"), src->clip);  // one clip object per name
    // The count is taken just before the failing lookup, so the later check sees exactly the one
    // line that lookup adds.
    const size_t before = engine->log().Lines().size();
    EXPECT_EQ(AudioClip::Load("nope"), nullptr);
    ASSERT_EQ(engine->log().Lines().size(), before + 1);
    EXPECT_NE(engine->log().Lines().back().find("'nope'"), std::string::npos);
}

TEST_F(AudioSourceTest, RequestsAreRecordedWithTheirFrameSourceAndVolume) {
    src->gameObject()->AddComponent<PlaysOnFrame>()->frame = 4;
    src->volume = 0.8f;
    // Six frames run past frame 4, so the count of two also shows that the component asked for
    // sound in one frame only.
    engine->Step(6);
    ASSERT_EQ(audio->events().size(), 2u);
    const AudioEvent& play = audio->events()[0];
    EXPECT_EQ(play.frame, 4u);
    EXPECT_EQ(play.kind, "play");
    EXPECT_EQ(play.clip, "buttonSound");
    EXPECT_EQ(play.source, "/Speaker");
    EXPECT_FLOAT_EQ(play.volume, 0.8f);
    EXPECT_EQ(audio->events()[1].kind, "oneShot");
    // A one-shot's own volume is multiplied by the source's: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(audio->events()[1].volume, 0.4f);

    src->Stop();
    ASSERT_EQ(audio->events().size(), 3u);
    EXPECT_EQ(audio->events()[2].kind, "stop");
    src->Stop();  // nothing sounding: nothing to record
    EXPECT_EQ(audio->events().size(), 3u);

    // A muted source still records its request, with volume 0 instead of the source's 0.8.
    src->mute = true;
    src->Play();
    EXPECT_FLOAT_EQ(audio->events().back().volume, 0.0f);
}

TEST_F(AudioSourceTest, PlaybackEndsAfterTheClipLengthOnRealTimeTimesPitch) {
    struct Case {
        float pitch;
        float timeScale;
        bool loop;
        double seconds;
        bool playing;
    };
    // The clip lasts 0.3 s, so pitch 2 ends it after 0.15 s: still playing at 0.12, over at 0.18.
    // The looping row runs 3.0 s, ten clip lengths, and must still be playing.
    const Case cases[] = {
        {1, 1, false, 0.25, true},  {1, 1, false, 0.35, false}, {2, 1, false, 0.12, true},
        {2, 1, false, 0.18, false}, {1, 0, false, 0.35, false},  // the time scale is ignored
        {1, 1, true, 3.0, true},
    };
    for (const Case& c : cases) {
        src->pitch = c.pitch;
        src->loop = c.loop;
        engine->SetTimeScale(c.timeScale);
        src->Play();
        engine->Advance(c.seconds);
        EXPECT_EQ(src->isPlaying(), c.playing)
            << "pitch " << c.pitch << " scale " << c.timeScale << " after " << c.seconds;
        // Holds for the looping row too, so the play position has to wrap at the clip's end
        // instead of growing to 3.0.
        EXPECT_LT(src->time(), 0.3f);
        src->Stop();
    }
}

TEST_F(AudioSourceTest, OneShotsPauseAndDisableAffectIsPlaying) {
    src->PlayOneShot(AudioClip::Load("music"));
    EXPECT_EQ(src->clip->name(), "buttonSound");  // the source's clip is untouched
    engine->Advance(0.5);
    EXPECT_TRUE(src->isPlaying());
    // 0.5 + 0.6 = 1.1 s in total, just past the 1.0 s length of "music".
    engine->Advance(0.6);
    EXPECT_FALSE(src->isPlaying());

    src->Play();
    engine->Advance(0.1);
    src->Pause();
    const float at = src->time();
    // The wait is longer than the whole 0.3 s clip, so a pause that let time run on would show up
    // as a moved position or an ended clip.
    engine->Advance(1.0);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), at);
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());

    src->SetEnabled(false);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, ClipAtPointIsRecordedWithoutASource) {
    engine->Step(2);
    AudioSource::PlayClipAtPoint(AudioClip::Load("buttonSound"), {1, 2, 3}, 0.7f);
    ASSERT_EQ(audio->events().size(), 1u);
    const AudioEvent& e = audio->events()[0];
    EXPECT_EQ(e.kind, "atPoint");
    EXPECT_EQ(e.source, "");
    EXPECT_EQ(e.frame, 2u);
    EXPECT_EQ(e.position, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(e.volume, 0.7f);
    EXPECT_EQ(audio->pointSoundCount(), 1);
    // 0.4 s outlasts the 0.3 s clip, after which the point sound is no longer counted.
    engine->Advance(0.4);
    EXPECT_EQ(audio->pointSoundCount(), 0);

    // A null clip records no event, so the count stays at one, and it leaves a log line instead.
    AudioSource::PlayClipAtPoint(nullptr, {}, 1);
    EXPECT_EQ(audio->events().size(), 1u);
    EXPECT_TRUE(engine->log().Contains("PlayClipAtPoint: no clip"));
}

TEST(AudioContentTest, ScenesNameClipsAndPlayOnAwake) {
    test::TempContent content;
    content.Write("audio/clips.json", R"({"clips": [{"name": "music", "length": 1.0}]})");
    content.Write("scenes/Ok.json", R"({"objects": [{"name": "Bg", "components": [
        {"type": "AudioSource", "clip": "music", "loop": true, "volume": 0.5},
        {"type": "AudioListener"}]}]})");
    content.Write("scenes/Bad.json", R"({"objects": [{"name": "Bg", "components": [
        {"type": "AudioSource", "clip": "musik"}]}]})");
    Engine engine(content.Config());
    ASSERT_TRUE(engine.LoadSceneFile("scenes/Ok.json", "Ok"));
    auto* audio = engine.system<AudioSystem>();
    ASSERT_EQ(audio->events().size(), 1u);
    EXPECT_EQ(audio->events()[0].kind, "play");
    EXPECT_EQ(audio->events()[0].source, "/Bg");
    EXPECT_FLOAT_EQ(audio->events()[0].volume, 0.5f);
    // 2.5 s is more than twice the clip's 1.0 s, so only looping, as set in the scene file, keeps
    // it playing.
    engine.Advance(2.5);
    EXPECT_TRUE(engine.Find("Bg")->GetComponent<AudioSource>()->isPlaying());

    EXPECT_FALSE(engine.LoadSceneFile("scenes/Bad.json", "Bad"));
    EXPECT_TRUE(engine.log().Contains(
        "scenes/Bad.json: /objects/0/components/0/clip: no audio clip named 'musik'"));
}

TEST(AudioContentTest, BadClipListIsLoggedOnceAndLeavesNoClips) {
    test::TempContent content;
    content.Write("audio/clips.json", R"({"clips": [{"name": "a", "length": -1}]})");
    Engine engine(content.Config());
    // Asked for twice on purpose: the second lookup must fail as well, without logging the bad
    // list again.
    EXPECT_EQ(AudioClip::Load("a"), nullptr);
    EXPECT_EQ(AudioClip::Load("a"), nullptr);
    EXPECT_TRUE(engine.log().Contains("audio/clips.json: /clips/0/length"));
    size_t listLines = 0;
    for (const auto& l : engine.log().Lines())
        listLines += l.find("clip list") != std::string::npos;
    EXPECT_EQ(listLines, 1u);
}

}  // namespace
}  // namespace vx
