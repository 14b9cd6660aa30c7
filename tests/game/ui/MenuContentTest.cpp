// The game's own menu content: the background fade template, the menu music and the settings
// switches as the real scenes place them.
#include <gtest/gtest.h>

#include "game/ui/BgFade.h"
#include "game/ui/MenuBgSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/core/Preferences.h"
#include "platform/render/ScreenTexture.h"
#include "platform/ui/UISystem.h"

namespace vx::testing {
namespace {

// Runs on a default Engine instead of the UI fixture, and each test gets a new one, so preferences
// and scenes start afresh.
class MenuContentTest : public ::testing::Test {
  protected:
    void LoadMenu() {
        ASSERT_TRUE(engine.LoadSceneNow("0_MenuScene"));
        // Gives the loaded components a frame to run before a test looks at them.
        engine.Step();
    }
    bool Click(const std::string& path) {
        return engine.system<UISystem>()->Click(engine.Find(path));
    }
    Engine engine;
};

TEST_F(MenuContentTest, TheBackgroundFadeClearsAndDarkensBeforeASceneChange) {
    LoadMenu();
    GameObject* fadeObj = engine.Find("BgFadeObj");
    ASSERT_NE(fadeObj, nullptr);
    auto* overlay = fadeObj->GetComponent<ScreenTexture>();
    EXPECT_EQ(BgFade::mee.get(), fadeObj->GetComponent<BgFade>());
    EXPECT_EQ(overlay->ScreenRect(), (Rect{0, 0, 1280, 800}));
    // Half a second must be enough for the overlay to become fully transparent after the scene
    // opens.
    engine.Advance(0.5);
    EXPECT_FLOAT_EQ(overlay->color.a, 0);
    // The fade is started by message name, so renaming the handler in BgFade would break it
    // without a compile error.
    fadeObj->SendMessage("FadeOut");
    engine.Advance(0.3);
    EXPECT_FLOAT_EQ(overlay->color.a, 1) << "dark by the time the screen changes, 0.3 s on";
}

TEST_F(MenuContentTest, TheSettingsPageSwitchesSoundAndMusic) {
    LoadMenu();
    // The pointer is kept through all the clicks below, which is fine because no scene is loaded
    // in between.
    auto* music = engine.Find("MenuBgSound")->GetComponent<AudioSource>();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop);
    ASSERT_TRUE(Click("/Canvas/MenuPage/SettingsBtn"));
    EXPECT_TRUE(engine.Find("/Canvas/SettingsPage")->activeInHierarchy());
    engine.Step();
    EXPECT_NE(engine.Find("/Canvas/SettingsPage/SoundBtn/SoundOn"), nullptr);
    // Find gives null for the picture that is switched off, so this pair of checks tells which one
    // shows.
    EXPECT_EQ(engine.Find("/Canvas/SettingsPage/SoundBtn/SoundOff"), nullptr);

    ASSERT_TRUE(Click("/Canvas/SettingsPage/SoundBtn"));
    // A stored 1 means switched off. The default of -1 keeps a key that was never written apart
    // from a stored 0.
    EXPECT_EQ(engine.prefs().GetInt("soundKey", -1), 1);
    EXPECT_NE(engine.Find("/Canvas/SettingsPage/SoundBtn/SoundOff"), nullptr);
    EXPECT_TRUE(music->isPlaying()) << "sound effects only";

    ASSERT_TRUE(Click("/Canvas/SettingsPage/MusicBtn"));
    EXPECT_EQ(engine.prefs().GetInt("musicKey", -1), 1);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_NE(engine.Find("/Canvas/SettingsPage/MusicBtn/MusicOff"), nullptr);

    ASSERT_TRUE(Click("/Canvas/SettingsPage/BackBtn"));
    EXPECT_TRUE(engine.Find("/Canvas/MenuPage")->activeInHierarchy());
}

TEST_F(MenuContentTest, MenuMusicSwitchedOffStaysOffAcrossMenuVisits) {
    // Must be stored before the first load, so that the music object already finds it when it
    // starts.
    engine.prefs().SetInt("musicKey", 1);
    LoadMenu();
    // The second visit brings another copy of the music object, and that must not start the music
    // either.
    LoadMenu();
    engine.Advance(1);
    auto* music = engine.Find("MenuBgSound")->GetComponent<AudioSource>();
    EXPECT_FALSE(music->isPlaying());
    // The flag tells that the music object exists, not that it sounds, so it is true here in
    // silence.
    EXPECT_TRUE(MenuBgSound::created);
    ASSERT_TRUE(engine.LoadSceneNow("0_Loading"));
    engine.Step();
    EXPECT_EQ(engine.Find("MenuBgSound"), nullptr);
    EXPECT_FALSE(MenuBgSound::created);
}

}  // namespace
}  // namespace vx::testing
