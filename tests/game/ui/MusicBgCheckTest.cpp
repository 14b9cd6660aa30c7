/*
 * Checks that a source with MusicBgCheck beside it plays at start when music is on and stays
 * silent for a nonzero musicKey. The last test repeats the silent case with the real menu scene.
 */
#include <gtest/gtest.h>

#include "game/ui/MusicBgCheck.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Preferences.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class MusicBgCheckTest : public UiFixture {
  protected:
    AudioSource* Music() {
        GameObject* g = Make("Music");
        auto* source = g->AddComponent<AudioSource>();
        // With its own autoplay off, the source can be started only by the component under test.
        source->playOnAwake = false;
        source->loop = true;
        source->clip = std::make_shared<AudioClip>("theme", 30.0f);
        g->AddComponent<MusicBgCheck>();
        return source;
    }
};

TEST_F(MusicBgCheckTest, PlaysItsSourceWhenMusicIsOn) {
    AudioSource* s = Music();
    engine.Step();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(Audio("play"), (std::vector<std::string>{"theme@/Music"}));
}

TEST_F(MusicBgCheckTest, MusicSwitchedOffAtStartStaysOff) {
    // 1 is what the music switch stores for off; 7 shows that other nonzero values count as off
    // here too.
    for (int stored : {1, 7}) {
        engine.prefs().SetInt("musicKey", stored);
        AudioSource* s = Music();
        StepSeconds(1);
        EXPECT_FALSE(s->isPlaying()) << "musicKey " << stored;
        engine.Destroy(s->gameObject());
        engine.Step();
    }
    // The log covers both rounds, so even a short start that was stopped again would show.
    EXPECT_TRUE(Audio("play").empty());
}

TEST_F(MusicBgCheckTest, TheMenuSceneStaysSilentWhileMusicIsOff) {
    engine.prefs().SetInt("musicKey", 1);
    ASSERT_TRUE(engine.LoadSceneNow("0_MenuScene")) << Dump();
    StepSeconds(2);
    EXPECT_FALSE(engine.Find("MenuBgSound")->GetComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(Audio("play").empty());
}

}  // namespace
}  // namespace vx::testing
