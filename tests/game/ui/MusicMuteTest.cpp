/*
 * Drives the music switch by calling MusicCheck directly and checks its three effects: the stored
 * musicKey, the on and off pictures, and the sources that play. In the menu it governs the menu
 * music; in level scenes it governs three named sounds. Which scenes count as levels is decided by
 * exact name, tested both through loaded scenes and through the static name check.
 */
#include <gtest/gtest.h>

#include "game/ui/MusicMute.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Preferences.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class MusicMuteTest : public UiFixture {
  protected:
    MusicMute* SwitchAt(const std::string& path) {
        GameObject* g = engine.Find(path);
        return g ? g->GetComponent<MusicMute>() : nullptr;
    }
    // A missing object counts as not playing, so a false result alone does not prove that the
    // object exists.
    bool Playing(const std::string& object) {
        GameObject* g = engine.Find(object);
        return g && g->GetComponent<AudioSource>()->isPlaying();
    }
    // Gives -1 when nothing is stored, which neither 0 (on) nor 1 (off) can be mistaken for.
    int Music() { return engine.prefs().GetInt("musicKey", -1); }
};

TEST_F(MusicMuteTest, TogglingTwiceInTheMenuStopsAndRestartsTheMenuMusic) {
    ASSERT_TRUE(engine.LoadSceneNow("0_MenuScene")) << Dump();
    engine.Step();
    MusicMute* m = SwitchAt("/Canvas/MusicBtn");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(Playing("MenuBgSound"));
    EXPECT_TRUE(m->musicOn->activeSelf());
    EXPECT_FALSE(m->musicOff->activeSelf());
    // Drops the play entry from the scene's start, so the exact lists below hold just what the
    // switch caused.
    ForgetAudio();

    m->MusicCheck();
    EXPECT_EQ(Music(), 1);
    EXPECT_FALSE(Playing("MenuBgSound"));
    EXPECT_FALSE(m->musicOn->activeSelf());
    EXPECT_TRUE(m->musicOff->activeSelf());
    EXPECT_EQ(Audio("stop"), (std::vector<std::string>{"menuMusic@/MenuBgSound"}));

    m->MusicCheck();
    EXPECT_EQ(Music(), 0);
    EXPECT_TRUE(Playing("MenuBgSound"));
    EXPECT_TRUE(m->musicOn->activeSelf());
    EXPECT_EQ(Audio("play"), (std::vector<std::string>{"menuMusic@/MenuBgSound"}));
}

// The scenes whose music is the three level sounds, and one that is not among them.
struct LevelSceneCase {
    const char* scene;
    // Whether the switch is expected to stop the three level sounds in this scene.
    bool levelMusic;
};

// GoogleTest finds this by its name and uses it to show the scene in failure messages instead of
// raw bytes.
void PrintTo(const LevelSceneCase& c, std::ostream* os) {
    *os << c.scene;
}

class MusicMuteLevelTest : public MusicMuteTest,
                           public ::testing::WithParamInterface<LevelSceneCase> {};

TEST_P(MusicMuteLevelTest, TheLevelSoundsFollowTheSwitchInLevelScenesOnly) {
    ASSERT_TRUE(engine.LoadSceneNow(GetParam().scene)) << Dump();
    engine.Step();
    MusicMute* m = SwitchAt("/MusicBtn");
    const char* sounds[] = {"bgSound", "helicopterSound", "ambiance"};
    // They must play first in every scene, including 0_InGame, or the check after switching off
    // would prove nothing.
    for (const char* s : sounds) ASSERT_TRUE(Playing(s)) << s;
    m->MusicCheck();
    EXPECT_EQ(Music(), 1);
    // With levelMusic true each sound must have stopped; with false, as for 0_InGame, each must
    // play on although the key is stored.
    for (const char* s : sounds) EXPECT_EQ(Playing(s), !GetParam().levelMusic) << s;
    m->MusicCheck();
    EXPECT_EQ(Music(), 0);
    for (const char* s : sounds) EXPECT_TRUE(Playing(s)) << s;
}

INSTANTIATE_TEST_SUITE_P(Scenes, MusicMuteLevelTest,
                         ::testing::Values(LevelSceneCase{"Level3", true},
                                           LevelSceneCase{"TutorialHelp2", true},
                                           LevelSceneCase{"0_InGame", false}),
                         [](const ::testing::TestParamInfo<LevelSceneCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, which these scene names satisfy.
                             return std::string(info.param.scene);
                         });

TEST_F(MusicMuteTest, LevelSceneNamesAreExact) {
    for (const char* yes : {"Level0", "Level19", "TutorialHelp1", "TutorialHelp2"})
        EXPECT_TRUE(MusicMute::IsLevelMusicScene(yes)) << yes;
    // Just outside what is accepted: 20 is one past the last level, 03 has a leading zero, and the
    // rest fail on sign, case, a missing number or an unknown name.
    for (const char* no : {"Level20", "Level-1", "Level03", "level3", "Level", "TutorialHelp3",
                           "0_InGame", "0_MenuScene"})
        EXPECT_FALSE(MusicMute::IsLevelMusicScene(no)) << no;
}

TEST_F(MusicMuteTest, AnyOtherStoredValueChangesNothing) {
    engine.prefs().SetInt("musicKey", 5);
    ASSERT_TRUE(engine.LoadSceneNow("0_MenuScene"));
    engine.Step();
    MusicMute* m = SwitchAt("/Canvas/MusicBtn");
    EXPECT_TRUE(m->musicOn->activeSelf());
    // Neither 0 nor 1 is stored, so no picture is hidden and both stay active as the scene has
    // them.
    EXPECT_TRUE(m->musicOff->activeSelf());
    EXPECT_FALSE(Playing("MenuBgSound")) << "music is not on";
    m->MusicCheck();
    // The switch flips only between 0 and 1; it must not turn another value into either of them.
    EXPECT_EQ(Music(), 5);
    EXPECT_FALSE(Playing("MenuBgSound"));
    EXPECT_TRUE(Audio("play").empty());
}

}  // namespace
}  // namespace vx::testing
