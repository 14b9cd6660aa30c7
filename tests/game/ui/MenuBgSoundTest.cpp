/*
 * Walks through real scenes and checks that exactly one music object lives on from menu to menu,
 * that the loading scene removes it, and that the static created flag follows it. The audio log
 * shows how often playback really began.
 */
#include <gtest/gtest.h>

#include "game/ui/MenuBgSound.h"
#include "platform/audio/AudioSource.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class MenuBgSoundTest : public UiFixture {
  protected:
    int MusicObjects() const {
        int n = 0;
        // Objects already marked destroyed can still be listed, so they are left out of the count.
        for (GameObject* g : engine.LiveObjects())
            if (g->name == "MenuBgSound" && !g->destroyed()) ++n;
        return n;
    }
    void Load(const std::string& scene) {
        ASSERT_TRUE(engine.LoadSceneNow(scene)) << Dump();
        engine.Step();
    }
};

TEST_F(MenuBgSoundTest, OneMusicObjectPlaysOnThroughTheMenuScenes) {
    Load("0_MenuScene");
    ASSERT_EQ(MusicObjects(), 1);
    GameObject* music = engine.Find("MenuBgSound");
    EXPECT_TRUE(MenuBgSound::created);
    StepSeconds(2);
    Load("0_SelectMode");
    Load("0_MenuScene");
    EXPECT_EQ(MusicObjects(), 1) << "the copies the menus bring remove themselves";
    EXPECT_EQ(engine.Find("MenuBgSound"), music);
    EXPECT_TRUE(music->GetComponent<AudioSource>()->isPlaying());
    // The 2 s, plus one step of 1/60 s in each of the two later loads. A restart would leave only
    // a frame or so on the clock, far outside the tolerance.
    EXPECT_NEAR(music->GetComponent<AudioSource>()->time(), 2 + 2.0 / 60, 1e-3)
        << "played on without a restart";
    EXPECT_EQ(Audio("play").size(), 1u) << "the copies never sounded";
}

TEST_F(MenuBgSoundTest, TheLoadingScreenEndsTheMusicAndTheNextMenuBringsItBack) {
    Load("0_MenuScene");
    Load("0_Loading");
    EXPECT_EQ(MusicObjects(), 0);
    EXPECT_FALSE(MenuBgSound::created);
    EXPECT_EQ(Audio("play").size(), 1u);
    Load("0_MenuScene");
    EXPECT_EQ(MusicObjects(), 1);
    EXPECT_TRUE(MenuBgSound::created);
    EXPECT_EQ(Audio("play").size(), 2u) << "a new menu music starts";
}

TEST_F(MenuBgSoundTest, EachRunStartsWithoutMenuMusic) {
    Load("0_MenuScene");
    ASSERT_TRUE(MenuBgSound::created);
    // Building a second engine is enough to clear the static flag, even though the first engine
    // still exists.
    Engine next(Config());
    EXPECT_FALSE(MenuBgSound::created);
}

}  // namespace
}  // namespace vx::testing
